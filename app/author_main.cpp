// airport-author: the designers' command-line path tool (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tools/PathAuthor.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool verbose = false;
    for (const std::string& a : args) verbose = verbose || a == "--verbose";
    // The per-station information lines of the path tool are only wanted on request.
    engine::Log::SetConsoleLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    return PathAuthor::Run(args, engine::Resources::LocateDataFolder(argv[0]), std::cout, std::cerr);
}
