// Shared set-up of the fuzz targets.
#include "FuzzHarness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "state/DBManager.h"

namespace fuzzing {

// Gives the targets a per-process folder to serve as resource root, and the load, save and compare
// cycle they run on stored documents. Setup has to come before a loader reads resources, because
// it points the engine at that folder. Setup and WriteResource share the one path that Scratch
// works out on first use.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // A file is written for every input: in memory when the machine offers it.
        std::error_code ec;
        // The overload with an error code returns false for a missing path, so the system's temp
        // folder is taken without an exception.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                  : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        auto d = base / ("airport-fuzz-" + std::to_string(getpid()));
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

// The explicit length keeps zero bytes inside the input.
std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz property broken: %s\n", why.c_str());
    std::abort();
}

void CheckSaveRoundTrip(const SavedDocument& document, const std::uint8_t* data, std::size_t size) {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(document.key, Text(data, size));
    document.load();
    // The first save is the reference, not the input, because loading may repair what was stored.
    const std::string saved = document.build();
    engine::PlayerPrefs::SetString(document.key, saved);
    // Arbitrary input may rightly set this flag; cleared here, it speaks for the second load
    // alone.
    DBManager::damageFoundOnLoad = false;
    document.load();
    const std::string what = std::string("a saved ") + document.key + " document ";
    if (DBManager::damageFoundOnLoad) Fail(what + "loads as damaged: " + saved);
    if (document.build() != saved) Fail(what + "does not load back the same: " + saved);
    if (!document.problems(nlohmann::json::parse(saved)).empty()) Fail(what + "is refused by the import check: " + saved);
}

}  // namespace fuzzing
