// Test commands through popen.
#include "support/RunCommand.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace testsupport {

// Runs a command through popen with its error stream joined to the pipe, and reads to the end
// before pclose yields the status; a failed popen leaves -1.
CommandResult RunCommand(const std::string& command) {
    CommandResult r;
    std::string cmd = command + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace testsupport
