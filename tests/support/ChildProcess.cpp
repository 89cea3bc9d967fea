// Child processes and the virtual X server of the window tests.
#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace testsupport {

namespace {

// The server picks a display number no other server holds and writes it to its descriptor 3 once it
// is up: window tests run side by side (and beside other people's), and two servers never share one.
std::string ServerCommand(const std::string& numberFile, const std::string& log) {
    return "exec Xvfb -displayfd 3 -screen 0 720x1100x24 -nolisten tcp 3>" + numberFile + " >" + log + " 2>&1";
}

std::string TempNumberFile() {
    std::random_device rd;
    return "/tmp/airport-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(rd());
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

VirtualDisplay::VirtualDisplay(const std::string& log) : numberFile_(TempNumberFile()), server_(ServerCommand(numberFile_, log)) {
    // Up to a minute: a busy machine starts a server slowly.
    for (int i = 0; i < 1200 && !ok_ && server_.Running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(numberFile_);
        int number = -1;
        if (!(in >> number) || number < 0) continue;
        name_ = ":" + std::to_string(number);
        ok_ = Shell(env() + "xdotool getdisplaygeometry >/dev/null 2>&1") == 0;
    }
    std::remove(numberFile_.c_str());
}

}  // namespace testsupport
