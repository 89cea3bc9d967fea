// Test commands through popen.
#include "support/RunCommand.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace testsupport {

// Runs a command line through the shell and gathers its output and exit status; WindowId builds on
// it to look up a window with xdotool.
CommandResult RunCommand(const std::string& command) {
    CommandResult r;
    std::string cmd = command + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // Called after reading to the end, so the command never blocks on a full pipe.
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string WindowId(const std::string& displayEnv, const std::string& name) {
    const CommandResult r = RunCommand(displayEnv + "xdotool search --name '" + name + "' 2>/dev/null | head -1");
    // The newline would break a command the id is put into.
    std::string id = r.output;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    return id;
}

}  // namespace testsupport
