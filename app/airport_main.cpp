// The game: airport [options]; see --help.
#include <iostream>
#include <string>
#include <vector>

#include "core/GameLauncher.h"

// Turns the command line into options and runs the game with them, unless parsing already settled
// the exit code.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    int exitCode = 0;
    auto options = GameLauncher::ParseArgs(args, std::cout, std::cerr, exitCode);
    if (!options) return exitCode;
    // With argc 0 the vector is empty, and reading args[0] would be undefined behaviour.
    return GameLauncher::Run(*options, args.empty() ? std::string("airport") : args[0]);
}
