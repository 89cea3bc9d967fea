// Per-city completeness of the loaded tables, and the sprites of the game scene and the atlases.
#include "core/GameDataCheck.h"

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "state/GameDataUtils.h"

namespace {

// Searches the loaded data for the first gap and describes it in a message, or returns nothing
// when the checks find none. FirstProblem tests the tables city by city, then the art folders, and
// last walks the game scene's JSON tree with MissingSprite. The tables must be loaded before the
// call, since they are read from GameDataUtils as they stand.
constexpr int kGameSceneIndex = 1;
constexpr const char* kAtlasFolders[] = {"TexturesOnLoad/UITextures", "TexturesOnLoad/BuildingTextures", "TexturesOnLoad/PlaneTextures"};

// A table that was not loaded counts as lacking the key, so callers need no null test of their
// own.
template <class Dict>
bool Has(const Dict& dict, const std::string& key) {
    return dict && dict->count(key) > 0;
}

/// The first "sprite" member of a scene tree whose art is missing.
std::optional<std::string> MissingSprite(const nlohmann::json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // A "sprite" member that is not a string goes to the other branch and is searched like
            // the rest of the tree.
            if (it.key() == "sprite" && it->is_string()) {
                const std::string& path = it->get_ref<const std::string&>();
                // An empty path names no art and is passed over.
                if (!path.empty() && !engine::Resources::LoadSprite(path)) return path;
            } else if (auto found = MissingSprite(*it)) {
                return found;
            }
        }
    } else if (node.is_array()) {
        for (const auto& child : node)
            if (auto found = MissingSprite(child)) return found;
    }
    // Numbers, strings and nulls end the recursion here.
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GameDataCheck::FirstProblem() {
    const auto& cities = GameDataUtils::_cityNameDataList;
    if (!cities || cities->empty()) return std::string("table Configs/BottomButtonJson names no city");
    for (const std::string& city : *cities) {
        if (!Has(GameDataUtils::_mapAbdStationOriginData, city))
            return "table Configs/MapAndStationData has no row for the city \"" + city + "\"";
        if (!Has(GameDataUtils::_planePathVec2, city))
            return "no flight lines for the city \"" + city + "\": the folder Configs/PlaneRealPathJson/" + city + " is missing or empty";
        if (!Has(GameDataUtils::_stationPositionDic, city))
            return "no tower positions for the city \"" + city + "\": the file Configs/StationPostionJson/" + city + ".json is missing";
    }
    for (const char* folder : kAtlasFolders)
        if (engine::Resources::LoadAllSprites(folder).empty()) return std::string("the art folder ") + folder + " is missing or empty";
    auto scenes = engine::SceneManager::BuildScenes();
    // With fewer than two scenes in the build list there is no game scene, and its art is not
    // checked.
    if (static_cast<int>(scenes.size()) > kGameSceneIndex) {
        const std::string& name = scenes[kGameSceneIndex];
        auto text = engine::Resources::LoadText("Scenes/" + name);
        // Parsing runs with exceptions off: broken text gives a discarded value, which is neither
        // object nor array, so MissingSprite finds nothing in it. A scene text that cannot be
        // loaded ends the same way.
        auto scene = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (auto missing = MissingSprite(scene)) return "the art " + *missing + ", which the scene " + name + " shows, is missing";
    }
    return std::nullopt;
}
