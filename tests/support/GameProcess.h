// The built game as a child process that a test can signal, kill and wait for, with its output in a
// file; and small file helpers (read a file, list a folder, wait for a line) for the tests that look at
// what the game or a tool left on disk.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class GameProcess {
public:
    /// Starts `airport` with `args`; standard output and error go to `outputFile`. `environment`
    /// entries ("NAME=value") are added to the test's environment, "-NAME" removes one.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                const std::vector<std::string>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool Running();
    void Signal(int signal);
    /// The exit status after a normal exit, -signal when a signal ended it, none when it still runs
    /// after `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

/// The whole of `file`; empty when there is none.
std::string ReadFile(const std::filesystem::path& file);
/// The regular files below `root`, relative to it and sorted; none when there is no `root`.
std::vector<std::string> FilesBelow(const std::filesystem::path& root);
/// Waits until `file` holds `needle` (polling); false after `timeout`.
bool WaitForText(const std::filesystem::path& file, const std::string& needle, std::chrono::milliseconds timeout);
/// Waits until a line of `file` is `wanted` (polling); false after `timeout`.
bool WaitForLine(const std::filesystem::path& file, const std::function<bool(const std::string&)>& wanted, std::chrono::milliseconds timeout);
/// A new empty folder under the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& prefix);

}  // namespace testsupport
