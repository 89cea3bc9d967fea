// Runs a shell command for a test and collects its exit status and everything it printed.
#pragma once

#include <string>

namespace testsupport {

struct CommandResult {
    int status = -1;     ///< exit status, -1 when the command did not exit normally
    std::string output;  ///< standard output and standard error together
};

CommandResult RunCommand(const std::string& command);

/// The id of the first window called `name` on the display of `displayEnv` ("DISPLAY=:N "); empty
/// when there is none.
std::string WindowId(const std::string& displayEnv, const std::string& name);

/// Runs the built game with the arguments.
inline CommandResult RunAirport(const std::string& args, const std::string& environment = "") {
    return RunCommand(environment + (environment.empty() ? "" : " ") + std::string(AIRPORT_BINARY_DIR) + "/airport " + args);
}

}  // namespace testsupport
