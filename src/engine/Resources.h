// Game assets by path without extension, below the data folder: texts, JSON, templates, sprites.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Sprite.h"

namespace engine {

/// A text resource with its name (file name without extension).
struct TextAsset {
    std::string name;
    std::string text;
};

/// A parsed object template ("Prefabs/...") or scene.
struct Prefab {
    std::string path;
    nlohmann::json root;
};

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    /// Finds the shipped data folder: AIRPORT_DATA, next to the executable, or the source tree.
    static std::filesystem::path LocateDataFolder(const std::filesystem::path& executable);

    /// The file behind a resource path ("Configs/LanguageInfor" -> .json/.txt); none when absent or
    /// when the path tries to leave the data folder.
    static std::optional<std::filesystem::path> FilePath(std::string_view path, std::initializer_list<const char*> extensions);
    static std::optional<std::string> LoadText(std::string_view path);
    /// Every text (.json/.txt) directly in a folder, in name order.
    static std::vector<TextAsset> LoadAllTexts(std::string_view folder);
    static const Prefab* LoadTemplate(std::string_view path);
    static const Sprite* LoadSprite(std::string_view path);
    /// Every sprite (.svg/.png) directly in a folder, in name order.
    static std::vector<const Sprite*> LoadAllSprites(std::string_view folder);
    /// Forgets cached templates and sprites (tests that swap the data folder); pointers handed out
    /// stay valid.
    static void ClearCache();

private:
    static bool SafeRelative(std::string_view path);
    /// Files directly in a resource folder with one of the extensions, in name order.
    static std::vector<std::filesystem::path> ListFolder(std::string_view folder, std::initializer_list<const char*> extensions);
};

}  // namespace engine
