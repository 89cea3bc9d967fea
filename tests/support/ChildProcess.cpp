// Child processes and the virtual X server of the window tests.
#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace testsupport {

namespace {

// A display number no running server holds (window tests run side by side): a second Xvfb on a
// taken number exits at once, and its tests would drive the other test's game.
std::string FreeDisplayName() {
    std::random_device rd;
    int n = 90;
    for (int tries = 0; tries < 50; ++tries) {
        n = 90 + static_cast<int>(rd() % 800);
        const std::string num = std::to_string(n);
        if (access(("/tmp/.X" + num + "-lock").c_str(), F_OK) != 0 && access(("/tmp/.X11-unix/X" + num).c_str(), F_OK) != 0) break;
    }
    return ":" + std::to_string(n);
}

}  // namespace

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

int Shell(const std::string& command) {
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

ChildProcess::ChildProcess(const std::string& command) {
    pid_ = fork();
    if (pid_ == 0) {
        // The child starts with default signals, whatever the test process set: the game must see
        // the SIGTERM it is quit with.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGTERM, SIG_DFL);
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

bool ChildProcess::Ended() const {
    if (pid_ <= 0 || ended_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    ended_ = true;
    status_ = status;
    return true;
}

bool ChildProcess::Running() const { return !Ended(); }

int ChildProcess::Stop(double seconds) {
    if (pid_ <= 0) return kStillRunning;
    if (!ended_) kill(pid_, SIGTERM);
    for (int i = 0; i < static_cast<int>(seconds * 50) && !Ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!ended_) return kStillRunning;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : WIFSIGNALED(status_) ? -WTERMSIG(status_) : kStillRunning;
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0 || ended_) return;
    kill(-pid_, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

VirtualDisplay::VirtualDisplay(const std::string& log)
    : name_(FreeDisplayName()), server_("exec Xvfb " + name_ + " -screen 0 720x1100x24 -nolisten tcp >" + log + " 2>&1") {
    for (int i = 0; i < 100 && !ok_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ok_ = server_.Running() && Shell(env() + "xdotool getdisplaygeometry >/dev/null 2>&1") == 0;
    }
}

}  // namespace testsupport
