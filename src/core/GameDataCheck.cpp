// Per-city completeness of the loaded tables, and the sprites of the game scene and the atlases.
#include "core/GameDataCheck.h"

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/Resources.h"
#include "state/DBManager.h"
#include "state/DBManagerReading.h"
#include "engine/SceneManager.h"
#include "state/GameDataUtils.h"

namespace {

// Walks the loaded tables and the shipped files once and returns the first gap as a sentence, so
// the order of the checks decides which problem gets named. FirstProblem reads the static tables
// of GameDataUtils and therefore has to run after they are loaded. Its per-city lookups come
// before MissingLine, which skips a city without flight lines and counts on that city having been
// named. Panel files, art folders and the sprites of one scene are tried last, through
// engine::Resources.
constexpr int kGameSceneIndex = 1;
constexpr const char* kAtlasFolders[] = {"TexturesOnLoad/UITextures", "TexturesOnLoad/BuildingTextures", "TexturesOnLoad/PlaneTextures"};

// Dict is a pointer-like holder of a map. A table that is null answers false just like one without
// the key, so it shows up as a gap of the first city.
template <class Dict>
bool Has(const Dict& dict, const std::string& key) {
    return dict && dict->count(key) > 0;
}

/// The first "sprite" member of a scene tree whose art is missing.
std::optional<std::string> MissingSprite(const nlohmann::json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // A "sprite" that is not a string goes to the else branch and is searched like other
            // members. Plain values match neither object nor array, which ends the recursion.
            if (it.key() == "sprite" && it->is_string()) {
                const std::string& path = it->get_ref<const std::string&>();
                // An empty path counts as no art wanted. Other paths are really loaded, so a file
                // that is present but gives no sprite is reported too.
                if (!path.empty() && !engine::Resources::LoadSprite(path)) return path;
            } else if (auto found = MissingSprite(*it)) {
                return found;
            }
        }
    } else if (node.is_array()) {
        for (const auto& child : node)
            if (auto found = MissingSprite(child)) return found;
    }
    return std::nullopt;
}

/// The first cell of the line-opening table naming a flight line its city has no file for.
std::optional<std::string> MissingLine() {
    constexpr const char* kTable = "Configs/DeblockPlaneTrailData";
    const auto& paths = GameDataUtils::_planePathVec2;
    auto rows = DBManager::DeserializeObjectJsonArray(kTable);
    if (!paths || !rows) return std::nullopt;  // the loader has named a missing table already
    for (std::size_t r = 0; r < rows->size(); ++r) {
        const nlohmann::json& row = (*rows)[r];
        auto city = dbreading::ReadString(row, "Map");
        auto lines = city ? paths->find(*city) : paths->end();
        if (lines == paths->end()) continue;  // a city without lines is named on its own
        // Covers Line0_0 to Line2_8, 27 columns in each row.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j <= 8; ++j) {
                const std::string column = "Line" + std::to_string(i) + "_" + std::to_string(j);
                auto cell = dbreading::ReadString(row, column);
                // A column that is absent, empty or "-1" names no line and passes; only a real
                // name is looked up among the city's lines.
                if (!cell || cell->empty() || *cell == "-1" || lines->second->count(*cell)) continue;
                return dbreading::Where(kTable, r, column) + ": the city \"" + *city + "\" has no flight line \"" + *cell +
                       "\" (no file Configs/PlaneRealPathJson/" + *city + "/" + *city + "_" + *cell + ".json)";
            }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GameDataCheck::FirstProblem() {
    const auto& cities = GameDataUtils::_cityNameDataList;
    // Without this test an empty list would skip the loop below and pass every per-city check.
    if (!cities || cities->empty()) return std::string("table Configs/BottomButtonJson names no city");
    for (const std::string& city : *cities) {
        if (!Has(GameDataUtils::_mapAbdStationOriginData, city))
            return "table Configs/MapAndStationData has no row for the city \"" + city + "\"";
        if (!Has(GameDataUtils::_planePathVec2, city))
            return "no flight lines for the city \"" + city + "\": the folder Configs/PlaneRealPathJson/" + city + " is missing or empty";
        if (!Has(GameDataUtils::_stationPositionDic, city))
            return "no tower positions for the city \"" + city + "\": the file Configs/StationPostionJson/" + city + ".json is missing";
        if (!Has(GameDataUtils::_monsterPositionDic, city))
            return "no monster routes for the city \"" + city + "\": the folder Configs/MonsterPositionJson/" + city + " is missing or empty";
    }
    if (auto missing = MissingLine()) return missing;
    // Tables the game reads by position: without a row there is no level, multiplier or investment step.
    if (!GameDataUtils::_userLevelUpOriginData || GameDataUtils::_userLevelUpOriginData->empty())
        return std::string("table Configs/UserLevelUpJson holds no row");
    if (!GameDataUtils::profitMultiList || GameDataUtils::profitMultiList->empty())
        return std::string("table Configs/PlaneItemProfitMulti holds no row");
    if (!GameDataUtils::_investTimeLifeEarnDataList || GameDataUtils::_investTimeLifeEarnDataList->empty())
        return std::string("table Configs/resetProfitPower holds no row");
    for (const std::string& path : GameController::PanelTemplates())
        if (!engine::Resources::FilePath(path, {".json"})) return "the panel template " + path + ".json, which the game opens, is missing";
    for (const char* folder : kAtlasFolders)
        if (engine::Resources::LoadAllSprites(folder).empty()) return std::string("the art folder ") + folder + " is missing or empty";
    auto scenes = engine::SceneManager::BuildScenes();
    // The index must exist before it is used: with a single scene, 1 > 1 is false and the sprite
    // check is skipped.
    if (static_cast<int>(scenes.size()) > kGameSceneIndex) {
        const std::string& name = scenes[kGameSceneIndex];
        auto text = engine::Resources::LoadText("Scenes/" + name);
        // Parsing runs with exceptions off, so bad text yields a discarded value instead of a
        // throw, and MissingSprite finds no sprite in it.
        auto scene = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (auto missing = MissingSprite(scene)) return "the art " + *missing + ", which the scene " + name + " shows, is missing";
    }
    return std::nullopt;
}
