// Resource lookup below one data folder, with caches for templates and sprites.
#include "engine/Resources.h"

#include <algorithm>
#include <unistd.h>

#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/SvgSize.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A static inside the function is built at its first call, so the root is ready even when another
// static initialiser asks for it. The reference returned lets SetRoot write through it.
fs::path& RootSlot() {
    static fs::path root = AIRPORT_SOURCE_DATA_DIR;
    return root;
}

// Keyed by the path as the caller gave it, not by the file found. std::less<> lets find() take a
// string_view without building a string first.
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Templates() {
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> cache;
    return cache;
}

std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    return cache;
}

// Only an SVG has its size read here. For a PNG, or an SVG that cannot be read or sized, pixelSize
// keeps its default.
std::unique_ptr<Sprite> MakeSprite(const fs::path& file) {
    auto s = std::make_unique<Sprite>();
    s->name = file.stem().string();
    s->file = file.string();
    if (file.extension() == ".svg") {
        if (auto text = ReadFileText(file))
            if (auto size = SvgSize(*text)) s->pixelSize = *size;
    }
    return s;
}

}  // namespace

// Setting the same root again keeps the caches. Paths compare by their text, so another spelling
// of the same folder counts as a change.
void Resources::SetRoot(const fs::path& root) {
    if (RootSlot() == root) return;
    RootSlot() = root;
    ClearCache();
}

const fs::path& Resources::Root() { return RootSlot(); }

fs::path Resources::LocateDataFolder(const fs::path& executable) {
    // A non-empty AIRPORT_DATA wins over everything and is returned without a look at the disk.
    // The candidates below count only if they hold "Configs".
    if (const char* env = std::getenv("AIRPORT_DATA"); env && *env) return env;
    std::error_code ec;
    fs::path exeDir = fs::weakly_canonical(executable, ec).parent_path();
    // A build folder, a source tree, or an installed package (/usr/games beside /usr/share/games).
    for (const fs::path& candidate : {exeDir / "data", exeDir.parent_path() / "data", exeDir.parent_path() / "share/games/airport-tycoon",
                                      exeDir.parent_path() / "share/airport-tycoon/data"})
        if (fs::exists(candidate / "Configs", ec)) return candidate;
    return AIRPORT_SOURCE_DATA_DIR;
}

bool Resources::SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    fs::path p{std::string(path)};
    // Whole components are compared, so "a..b/c" passes, while "a/../b" is refused although it
    // would stay below the root.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::FilePath(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!SafeRelative(path)) {
        Log::Warning("resource path refused: " + std::string(path));
        return std::nullopt;
    }
    std::error_code ec;
    fs::path base = RootSlot() / std::string(path);
    for (const char* ext : extensions) {
        fs::path candidate = base;
        // Appended rather than replaced, so a dot in the name survives: "icons/v1.2" becomes
        // "icons/v1.2.svg". The order of the extensions is their precedence.
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    // Reached by paths that already carry their extension: "a.json" is tried as "a.json.json" and
    // "a.json.txt" before it matches here.
    if (fs::is_regular_file(base, ec)) return base;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FilePath(path, {".json", ".txt"});
    if (!file) return std::nullopt;
    return ReadFileText(*file);
}

// Looks at the folder itself, not its subfolders, and matches extensions exactly, dot and case
// included. A refused or missing folder gives an empty list.
std::vector<fs::path> Resources::ListFolder(std::string_view folder, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> files;
    if (!SafeRelative(folder)) return files;
    std::error_code ec;
    fs::path dir = RootSlot() / std::string(folder);
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        for (const char* ext : extensions)
            if (entry.path().extension() == ext) { files.push_back(entry.path()); break; }
    }
    // directory_iterator promises no order; sorting makes the load order the same on every
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<TextAsset> Resources::LoadAllTexts(std::string_view folder) {
    std::vector<TextAsset> out;
    for (const auto& f : ListFolder(folder, {".json", ".txt"}))
        if (auto text = ReadFileText(f)) out.push_back({f.stem().string(), std::move(*text)});
    return out;
}

const Prefab* Resources::LoadTemplate(std::string_view path) {
    auto& cache = Templates();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    auto text = LoadText(path);
    if (!text) {
        Log::Error("template not found: " + std::string(path));
        return nullptr;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, tested below.
    // Failures are not cached, so the next call reads the file again.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("template is not a JSON object: " + std::string(path));
        return nullptr;
    }
    auto prefab = std::make_unique<Prefab>(Prefab{std::string(path), std::move(json)});
    // Taken before the move into the cache. The Prefab lives on the heap, so this address holds
    // when its owner moves, including into the retired list.
    const Prefab* raw = prefab.get();
    cache.emplace(std::string(path), std::move(prefab));
    return raw;
}

const Sprite* Resources::LoadSprite(std::string_view path) {
    auto& cache = Sprites();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    auto file = FilePath(path, {".svg", ".png"});
    // Unlike a template, a sprite that is not found gives null without an error logged here.
    if (!file) return nullptr;
    auto sprite = MakeSprite(*file);
    const Sprite* raw = sprite.get();
    cache.emplace(std::string(path), std::move(sprite));
    return raw;
}

std::vector<const Sprite*> Resources::LoadAllSprites(std::string_view folder) {
    std::vector<const Sprite*> out;
    for (const auto& f : ListFolder(folder, {".svg", ".png"})) {
        // The key drops the extension, so a sprite loaded here and one asked for as "folder/name"
        // share one cache entry.
        std::string key = std::string(folder) + "/" + f.stem().string();
        if (const Sprite* s = LoadSprite(key)) out.push_back(s);
    }
    return out;
}

void Resources::ClearCache() {
    // Callers keep template and sprite pointers for the life of the process (pools, atlases), so a
    // cleared entry is retired, never freed.
    static std::vector<std::unique_ptr<Prefab>> retiredTemplates;
    static std::vector<std::unique_ptr<Sprite>> retiredSprites;
    for (auto& [path, t] : Templates()) retiredTemplates.push_back(std::move(t));
    for (auto& [path, s] : Sprites()) retiredSprites.push_back(std::move(s));
    // The moves above leave null pointers under the old keys; without clearing, a later lookup
    // would hit one and return null instead of loading from the new root.
    Templates().clear();
    Sprites().clear();
}

}  // namespace engine
