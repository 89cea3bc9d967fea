// DBManager: the loading steps, their stop-on-error record, the JSON table readers and the array
// table loaders. The folder loaders (lines, tower positions, monster routes) are in DBManagerPaths.cpp,
// the languages in DBManagerLanguage.cpp, the player state in DBManagerPlayerData.cpp.
#include "state/DBManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "state/DBManagerReading.h"
#include "state/GameDataUtils.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using dbreading::RowReader;
using dbreading::TableError;
using nlohmann::json;

namespace {

// One text shared by all DBManager objects, while loadError_ belongs to a single object.
// StartLoading clears only loadError_, so this text outlives a later successful load.
std::string& LastError() {
    static std::string text;
    return text;
}

// Gives the parsed table, or nothing with the reason in `error`, which may be null when the caller
// does not want it. A missing table, an empty one, broken JSON and a wrong top-level type each get
// their own text.
std::optional<json> Deserialize(std::string_view path, bool wantArray, std::string* error) {
    auto set = [&](std::string text) {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    std::string table = "table " + std::string(path);
    auto text = engine::Resources::LoadText(path);
    if (!text) return set(table + " is missing");
    if (text->empty()) return set(table + " has no text");
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        return set(table + " is not valid JSON: " + e.what());
    }
    if (wantArray && !doc.is_array()) return set(table + " is " + dbreading::TypeName(doc) + ", not a JSON array");
    if (!wantArray && !doc.is_object()) return set(table + " is " + dbreading::TypeName(doc) + ", not a JSON object");
    return doc;
}

/// Runs `readRow` on every row of the array table at `path`, in order. The error text of the first
/// broken row (or of a missing table), or none when every row read well.
std::optional<std::string> ForEachRow(std::string_view path, const std::function<void(const RowReader&)>& readRow) {
    std::string error;
    // The rows before a broken one have already gone through readRow when the error comes back.
    // Callers therefore collect into local containers and publish them only after success.
    auto rows = DBManager::DeserializeObjectJsonArray(path, &error);
    if (!rows) return error;
    // Declared outside the try block so that the handler below can still name the row that threw.
    std::size_t index = 0;
    try {
        for (; index < rows->size(); ++index) {
            RowReader row(path, index, (*rows)[index]);
            readRow(row);
        }
    } catch (const TableError& e) {
        // The text of a TableError is passed on as it is; other exceptions get the table and row
        // put in front.
        return std::string(e.what());
    } catch (const std::exception& e) {
        return dbreading::Where(path, index, "") + ": " + e.what();
    }
    return std::nullopt;
}

constexpr const char* kBigIntIndex = "Configs/BigIntergaeIndex";
constexpr const char* kStatistics = "Configs/StatisticsData";
constexpr const char* kBottomButton = "Configs/BottomButtonJson";
constexpr const char* kPlaneIncrease = "Configs/PlaneIncreaseInfo";
constexpr const char* kPlaneItemProfit = "Configs/PlaneItemProfit";
constexpr const char* kUserLevelUp = "Configs/UserLevelUpJson";
constexpr const char* kMapAndStation = "Configs/MapAndStationData";
constexpr const char* kProfitMulti = "Configs/PlaneItemProfitMulti";
constexpr const char* kDeblock = "Configs/DeblockPlaneTrailData";
constexpr const char* kResetProfit = "Configs/resetProfitPower";

/// The three amount columns prefix + "1", "2", "3" into entries 0, 1, 2.
SharedList<BigInteger> ReadThree(const RowReader& row, const std::string& prefix) {
    auto out = MakeSharedList<BigInteger>();
    for (int n = 1; n <= 3; ++n) out->push_back(row.Amount(prefix + std::to_string(n)));
    return out;
}

/// Reads every row of the array table at `path` through `read` into a new list, which takes the place
/// of `table` only when every row read well: a broken table leaves the one loaded before. The error
/// text of the first broken row, or none.
template <class T, class Read>
std::optional<std::string> ReadList(std::string_view path, SharedList<T>& table, Read read) {
    // The rows go into a fresh list, so anyone still holding the earlier shared list keeps it
    // unchanged after the swap.
    auto list = MakeSharedList<T>();
    if (auto err = ForEachRow(path, [&](const RowReader& row) { list->push_back(read(row)); })) return err;
    table = std::move(list);
    return std::nullopt;
}

}  // namespace

// ---- Loading steps ----

bool DBManager::Fail(const std::string& text) {
    // loadError_ keeps the first failure, which later steps quote as the reason they did not run,
    // while LastError() takes the newest text. The false result lets a loader end with "return
    // Fail(...)".
    engine::Log::Error(text);
    if (loadError_.empty()) loadError_ = text;
    LastError() = text;
    return false;
}

const std::string& DBManager::LastLoadError() { return LastError(); }

// Guards the later steps: once loadError_ is set they are refused until StartLoading clears it.
// The refusal is only logged, so the original error stays recorded.
bool DBManager::StepAllowed(const char* stepName) {
    if (loadError_.empty()) return true;
    engine::Log::Error(std::string("loading step ") + stepName + " not run: the loading stopped earlier: " + loadError_);
    return false;
}

// Starts a new attempt by forgetting the earlier failure, so it must run before the two Cut steps.
// The language is chosen before its texts are loaded, and the && chain stops at the first loader
// that fails.
bool DBManager::StartLoading() {
    loadError_.clear();
    ChooseLanguageFirst();
    return LoadlanguageInfor() && LoadBigIntIndex() && loadStatisticsData();
}

// The chain runs from left to right and stops at the first failure; tables loaded before that stay
// in place. LoadBottomButtonJson also produces the city names that StartLoading_Cut2 requires.
bool DBManager::StartLoading_Cut1() {
    if (!StepAllowed("StartLoading_Cut1")) return false;
    return LoadBottomButtonJson() && LoadContentAirlineJson() && LoadContentPlaneItemProfitJson() &&
           LoadTopUserLevelUpJson() && RequirePanelItemFlyTrail() && LoadMapAndStationCostData() &&
           LoadProfitMultiData();
}

bool DBManager::StartLoading_Cut2() {
    if (!StepAllowed("StartLoading_Cut2")) return false;
    if (!(LoadDeblockPlaneTrailData() && LoadStationPositionData() && RequireMonsterItemFlyTrail() &&
          LoadInvestTimeEarnData()))
        return false;
    // The new-game city list is built from the city names: without them a load would lose the cities.
    if (!GameDataUtils::_cityNameDataList)
        return Fail(std::string("player state not loaded: the city names of table ") + kBottomButton + " are not loaded");
    // Reached only when the table loaders of this step succeeded and the city names exist. Moving
    // the player state ahead of those checks would let a failed table load still touch it.
    LoadUserData();
    LoadBuffData();
    LoadPlayerStats();
    return true;
}

// ---- Readers ----

std::optional<json> DBManager::DeserializeObjectJsonArray(std::string_view Path, std::string* error) {
    return Deserialize(Path, true, error);
}

std::optional<json> DBManager::DeserializeObjectJsonObject(std::string_view Path, std::string* error) {
    return Deserialize(Path, false, error);
}

// ---- Array tables ----

bool DBManager::LoadBigIntIndex() {
    // The units are gathered here first, so a broken row adds nothing to the shared list. On
    // success they go after whatever that list already holds; it is extended, not replaced.
    std::vector<std::string> units;
    if (auto err = ForEachRow(kBigIntIndex, [&](const RowReader& row) { units.push_back(row.Text("company")); }))
        return Fail(*err);
    if (!GameDataUtils::companyUnitLst) GameDataUtils::companyUnitLst = MakeSharedList<std::string>();
    GameDataUtils::companyUnitLst->insert(GameDataUtils::companyUnitLst->end(), units.begin(), units.end());
    return true;
}

// A repeated key is logged and skipped without stopping the load, and the first entry wins. Names
// are checked against both the dictionary from before and the rows of this pass, because the new
// rows enter the dictionary only at the end.
bool DBManager::loadStatisticsData() {
    auto& dict = GameDataUtils::StatisticsDatas;
    std::vector<StatisticsData> added;
    std::set<std::string, std::less<>> addedNames;
    auto err = ForEachRow(kStatistics, [&](const RowReader& row) {
        StatisticsData data;
        data.KeyName = row.Text("Key_Name");
        data.KeyValue = row.Text("Key_Value");
        // The type column is optional: without it, keyType keeps its default value.
        if (row.Has("Type")) data.keyType = row.OptionalText("Type");
        if ((dict && dict->count(data.KeyName)) || addedNames.count(data.KeyName)) {
            engine::Log::Error("----------------------- 埋点数据错误 存在同名KeyName   " + data.KeyName +
                               " -------------------------");
            return;
        }
        // The name has to be recorded before the next line moves `data` away, or an emptied string
        // could be stored.
        addedNames.insert(data.KeyName);
        added.push_back(std::move(data));
    });
    if (err) return Fail(*err);
    if (!dict) dict = MakeSharedDict<std::string, StatisticsData>();
    for (auto& data : added) {
        // The key is copied out first, because the entry that holds it is moved into the
        // dictionary in the same call.
        std::string key = data.KeyName;
        dict->emplace(std::move(key), std::move(data));
    }
    return true;
}

// One pass over the table builds two lists: all rows, and the distinct city names in order of
// first appearance. Rows for A, A, B give the names A, B. Both are published together after the
// last row, so they describe the same table.
bool DBManager::LoadBottomButtonJson() {
    auto list = MakeSharedList<GameOriginData>();
    auto names = MakeSharedList<std::string>();
    auto err = ForEachRow(kBottomButton, [&](const RowReader& row) {
        GameOriginData data;
        data.Map = row.Text("Map");
        if (std::find(names->begin(), names->end(), data.Map) == names->end()) names->push_back(data.Map);
        data.Lv = row.Int("Lv");
        data.Cost_Price = row.Amount("Cost_Price", true);
        data.Cost_Speed = row.Amount("Cost_Speed", true);
        // The column is called "Cost_Airport" although the field is Cost_Airline; a search of the
        // table for the field's name finds nothing.
        data.Cost_Airline = row.Amount("Cost_Airport", true);
        list->push_back(std::move(data));
    });
    if (err) return Fail(*err);
    GameDataUtils::_gameBottomOriginCityDataList = std::move(list);
    GameDataUtils::_cityNameDataList = std::move(names);
    return true;
}

bool DBManager::LoadContentAirlineJson() {
    auto err = ReadList(kPlaneIncrease, GameDataUtils::_planeIncreaseOriginData, [](const RowReader& row) {
        PlaneIncreaseOriginData data;
        data.Map = row.Text("Map");
        data.Lv = row.Int("Lv");
        data.StationID = row.Int("StationID");
        // Reads the columns Cost_Plane1 to Cost_Plane3 into entries 0 to 2, so the index is one
        // less than the number in the column name.
        data.Cost_Planes = ReadThree(row, "Cost_Plane");
        return data;
    });
    return err ? Fail(*err) : true;
}

// Rows are kept in table order and a repeated city is not checked for here, unlike in
// LoadMapAndStationCostData.
bool DBManager::LoadContentPlaneItemProfitJson() {
    auto err = ReadList(kPlaneItemProfit, GameDataUtils::_planeItemProfitOriginData, [](const RowReader& row) {
        PlaneItemProfitData data;
        data.Map = row.Text("Map");
        data.Price_Plane = ReadThree(row, "Price_Plane");
        return data;
    });
    return err ? Fail(*err) : true;
}

// The list follows the order of the rows; it is neither sorted by Lv nor checked for gaps, so a
// position in it matches a level only as far as the table is laid out that way.
bool DBManager::LoadTopUserLevelUpJson() {
    auto err = ReadList(kUserLevelUp, GameDataUtils::_userLevelUpOriginData, [](const RowReader& row) {
        UserLevelUpData data;
        data.Lv = row.Int("Lv");
        data.Exp = row.Amount("Exp");
        data.Bonus = row.Amount("Bonus");
        return data;
    });
    return err ? Fail(*err) : true;
}

// The result is keyed by city, so row order does not matter to a lookup. The new dictionary
// replaces the old one only when no row reported an error.
bool DBManager::LoadMapAndStationCostData() {
    auto dict = MakeSharedDict<std::string, MapAndStationData>();
    auto err = ForEachRow(kMapAndStation, [&](const RowReader& row) {
        MapAndStationData data;
        data.Map = row.Text("Map");
        data.MapUnlock_Lv = row.JsonInt("MapUnlock_Lv");
        data.Station2Unlcok_Lv = row.JsonInt("Station2Unlcok_Lv");
        data.Station3Unlcok_Lv = row.JsonInt("Station3Unlcok_Lv");
        // A city listed twice is reported as a broken row, where loadStatisticsData merely logs a
        // repeated key and goes on.
        if (dict->count(data.Map)) row.Fail("Map", "the city \"" + data.Map + "\" is listed twice");
        std::string key = data.Map;
        dict->emplace(std::move(key), std::move(data));
    });
    if (err) return Fail(*err);
    GameDataUtils::_mapAbdStationOriginData = std::move(dict);
    return true;
}

bool DBManager::LoadProfitMultiData() {
    auto err = ReadList(kProfitMulti, GameDataUtils::profitMultiList, [](const RowReader& row) {
        ProfitMultiData data;
        // This table's level column is read as "LV", while the other tables here use "Lv".
        data.level = row.Int("LV");
        data.PowerSee = row.Int("PowerSee");
        data.PowerData = row.Int("PowerData");
        data.PowerDataMap0 = row.Int("PowerDataMap0");
        return data;
    });
    return err ? Fail(*err) : true;
}

// Each row spreads its lines over the columns Line0_0 to Line2_8: three groups of nine slots,
// gathered into one list per group.
bool DBManager::LoadDeblockPlaneTrailData() {
    auto err = ReadList(kDeblock, GameDataUtils::_deblockPlaneOriginTrailData, [](const RowReader& row) {
        DeblockPlaneTrailData data;
        data.Map = row.Text("Map");
        data.StationLv = row.Int("StationLv");
        data.LineList = MakeSharedList<SharedList<std::string>>();
        for (int i = 0; i < 3; ++i) {
            auto lines = MakeSharedList<std::string>();
            for (int j = 0; j <= 8; ++j) {
                // An absent, empty or "-1" cell leaves the slot unused (a JSON number reads as nothing too).
                auto cell = row.OptionalText("Line" + std::to_string(i) + "_" + std::to_string(j));
                if (!cell || cell->empty() || *cell == "-1") continue;
                // Used slots close up: with "a" in Line0_0, "-1" in Line0_1 and "b" in Line0_2,
                // the list is a, b. A position in it is therefore not the column number.
                lines->push_back(std::move(*cell));
            }
            // A group is added even when all its slots are unused, so LineList has exactly three
            // entries and can be indexed by group.
            data.LineList->push_back(std::move(lines));
        }
        return data;
    });
    return err ? Fail(*err) : true;
}

// The rows stay in table order, with no sorting or check that the earnings rise. A failed read
// leaves the earlier list in place and stops StartLoading_Cut2 before the player state is loaded.
bool DBManager::LoadInvestTimeEarnData() {
    auto err = ReadList(kResetProfit, GameDataUtils::_investTimeLifeEarnDataList, [](const RowReader& row) {
        InvestTimelifeEarnData data;
        data.lifeTimeEarning = row.Amount("lifeTimeEarning");
        data.ResetIncomePower = row.Float("ResetIncomePower");
        return data;
    });
    return err ? Fail(*err) : true;
}
