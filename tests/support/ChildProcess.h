// Child processes of the window tests: a shell command kept running (Xvfb, the game, xdotool) and
// ended with its whole group when the holder goes, and a virtual X server to run them on.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

/// Whether `tool` is on the PATH.
bool OnPath(const char* tool);
/// Runs a shell command to its end; its exit status, -1 when it did not exit normally.
int Shell(const std::string& command);

class ChildProcess {
public:
    /// Starts `command` through the shell in a process group of its own.
    explicit ChildProcess(const std::string& command);
    /// Ends the group: SIGTERM, then SIGKILL after a second.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Running() const;
    /// Sends SIGTERM to the process alone and waits up to `seconds`: its exit status, minus the signal
    /// that ended it, or kStillRunning.
    int Stop(double seconds);
    static constexpr int kStillRunning = -1000;

private:
    /// Whether it has ended, keeping how (waitpid reaps it only once).
    bool Ended() const;
    pid_t pid_ = -1;
    mutable bool ended_ = false;
    mutable int status_ = 0;
};

/// An Xvfb server of 720 x 1100 on a display number it chose free, up once the constructor returns
/// with ok() true.
class VirtualDisplay {
public:
    /// `log`: where the server's output goes.
    explicit VirtualDisplay(const std::string& log = "/dev/null");
    bool ok() const { return ok_; }
    /// ":N".
    const std::string& name() const { return name_; }
    /// "DISPLAY=:N " to put before a command.
    std::string env() const { return "DISPLAY=" + name_ + " "; }

private:
    std::string numberFile_;  ///< where the server writes its display number
    std::string name_;
    ChildProcess server_;
    bool ok_ = false;
};

}  // namespace testsupport
