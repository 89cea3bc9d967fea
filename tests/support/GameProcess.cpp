// fork/exec of the game binary.
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

namespace testsupport {

// Starts the game by fork and exec with its output sent to a file, and collects its end by polling
// waitpid. Wait is the one place that reaps the child and stores its status; Running and the
// destructor go through it, and Signal looks at the stored status first. The free functions read
// and list files, and two of them poll a file until some text or line turns up.
GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                         const std::vector<std::string>& environment) {
    std::string binary = std::string(AIRPORT_BINARY_DIR) + "/airport";
    pid_ = fork();
    if (pid_ == 0) {
        // Both streams share one open file, and so one write position, so neither overwrites the
        // other. If the open fails, the child keeps the test's own output.
        int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        // The first '=' splits an entry, so "A=b=c" sets A to "b=c"; an entry with neither a
        // leading '-' nor an '=' is skipped.
        for (const std::string& e : environment) {
            if (!e.empty() && e[0] == '-') unsetenv(e.c_str() + 1);
            else if (auto eq = e.find('='); eq != std::string::npos) setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(binary.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process; Wait then reports 127.
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        Wait(std::chrono::seconds(10));
    }
}

// A zero timeout still asks waitpid once, so this call also reaps a child that has ended.
bool GameProcess::Running() { return pid_ > 0 && !Wait(std::chrono::milliseconds(0)); }

void GameProcess::Signal(int signal) {
    // Once the child is reaped the system may give its pid to another process, hence the check of
    // status_.
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::optional<int> GameProcess::Wait(std::chrono::milliseconds timeout) {
    // After a failed fork pid_ is -1, which waitpid would take as any child of the test.
    if (status_ || pid_ <= 0) return status_;
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            // An exit with 3 gives 3; an end by SIGKILL gives -9.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
            return status_;
        }
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FilesBelow(const std::filesystem::path& root) {
    std::vector<std::string> out;
    if (!std::filesystem::exists(root)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), root).generic_string());
    // Directory iteration has no fixed order; sorting makes lists comparable.
    std::sort(out.begin(), out.end());
    return out;
}

bool WaitForText(const std::filesystem::path& file, const std::string& needle, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (ReadFile(file).find(needle) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool WaitForLine(const std::filesystem::path& file, const std::function<bool(const std::string&)>& wanted, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::istringstream lines(ReadFile(file));
        // A last line without its newline is passed too, so `wanted` can see a line still being
        // written.
        for (std::string line; std::getline(lines, line);)
            if (wanted(line)) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::filesystem::path FreshFolder(const std::string& prefix) {
    std::random_device rd;
    std::filesystem::path d = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace testsupport
