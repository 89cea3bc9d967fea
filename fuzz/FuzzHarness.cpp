// Shared set-up of the fuzz targets.
#include "FuzzHarness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fuzzing {

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("airport-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return d;
    }();
    return dir;
}

void Setup() {
    engine::Log::SilenceConsole();
    engine::Resources::SetRoot(Scratch());
}

void WriteResource(const std::string& relative, const std::string& text) {
    auto file = Scratch() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz property broken: %s\n", why.c_str());
    std::abort();
}

}  // namespace fuzzing
