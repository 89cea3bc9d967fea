// airport-soundgen: writes the game's synthesised sound clips as WAV files.
//   airport-soundgen [--out <folder>] [clip names...]
// Without --out the clips go to the source tree's data/Sounds; without names every clip is written.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/SoundSynth.h"

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(AIRPORT_SOURCE_DATA_DIR) / "Sounds";
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: %s [--out <folder>] [clip names...]\nclips:", argv[0]);
            for (const auto& n : SoundSynth::ClipNames()) std::printf(" %s", n.c_str());
            std::printf("\n");
            return 0;
        } else {
            names.emplace_back(argv[i]);
        }
    }
    std::string error;
    if (!SoundSynth::WriteClips(out, names, &error)) {
        std::fprintf(stderr, "airport-soundgen: %s\n", error.c_str());
        return 1;
    }
    for (const auto& name : names.empty() ? SoundSynth::ClipNames() : names) {
        std::error_code ec;
        auto size = std::filesystem::file_size(out / (name + ".wav"), ec);
        std::printf("%-12s %8llu bytes\n", name.c_str(), static_cast<unsigned long long>(size));
    }
    std::printf("written to %s\n", out.string().c_str());
    return 0;
}
