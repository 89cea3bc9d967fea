// One design-table loader (chosen at build time by FUZZ_TABLE_INDEX) on any file text: it never
// crashes, and a table it refuses leaves the loaded one as it was.
#include <array>

#include "FuzzHarness.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

namespace {

// Feeds the fuzzer's bytes to one JSON table loader and aborts when the loader's return value
// disagrees with the state it leaves. A row ties a resource path to the loader that reads it and
// to a test of the global handle that loader fills. For each input the globals are reset, the text
// is written to the row's path and the loader runs; then result, handle and error text are
// compared.
struct Table {
    const char* file;             ///< below the resource root
    bool (DBManager::*load)();
    bool (*loaded)();             ///< whether the loader's table is installed
};

// Presence is what counts: a table that loaded with no rows in it is still installed.
template <class T>
bool Set(const T& handle) {
    return handle != nullptr;
}

// The position of a row is its FUZZ_TABLE_INDEX, counted from 0, so 5 selects
// UserLevelUpJson.json. A row put in the middle shifts the numbers after it, and the index and
// name given at build time must follow.
const std::array<Table, 14> kTables = {{
    {"Configs/BigIntergaeIndex.json", &DBManager::LoadBigIntIndex, [] { return Set(GameDataUtils::companyUnitLst); }},
    {"Configs/StatisticsData.json", &DBManager::loadStatisticsData, [] { return Set(GameDataUtils::StatisticsDatas); }},
    {"Configs/BottomButtonJson.json", &DBManager::LoadBottomButtonJson, [] { return Set(GameDataUtils::_gameBottomOriginCityDataList); }},
    {"Configs/PlaneIncreaseInfo.json", &DBManager::LoadContentAirlineJson, [] { return Set(GameDataUtils::_planeIncreaseOriginData); }},
    {"Configs/PlaneItemProfit.json", &DBManager::LoadContentPlaneItemProfitJson, [] { return Set(GameDataUtils::_planeItemProfitOriginData); }},
    {"Configs/UserLevelUpJson.json", &DBManager::LoadTopUserLevelUpJson, [] { return Set(GameDataUtils::_userLevelUpOriginData); }},
    {"Configs/MapAndStationData.json", &DBManager::LoadMapAndStationCostData, [] { return Set(GameDataUtils::_mapAbdStationOriginData); }},
    {"Configs/PlaneItemProfitMulti.json", &DBManager::LoadProfitMultiData, [] { return Set(GameDataUtils::profitMultiList); }},
    {"Configs/DeblockPlaneTrailData.json", &DBManager::LoadDeblockPlaneTrailData, [] { return Set(GameDataUtils::_deblockPlaneOriginTrailData); }},
    {"Configs/resetProfitPower.json", &DBManager::LoadInvestTimeEarnData, [] { return Set(GameDataUtils::_investTimeLifeEarnDataList); }},
    {"Configs/Language.json", &DBManager::LoadlanguageInfor, [] { return Set(GameDataUtils::_languageInfor.UnitStr); }},
    {"Configs/PlaneRealPathJson/Map0/Map0_0.json", &DBManager::RequirePanelItemFlyTrail, [] { return Set(GameDataUtils::_planePathVec2); }},
    {"Configs/StationPostionJson/Map0.json", &DBManager::LoadStationPositionData, [] { return Set(GameDataUtils::_stationPositionDic); }},
    {"Configs/MonsterPositionJson/Map0/Map0_a.json", &DBManager::RequireMonsterItemFlyTrail, [] { return Set(GameDataUtils::_monsterPositionDic); }},
}};
// With 14 rows the highest index is 13; 14 stops the build.
static_assert(FUZZ_TABLE_INDEX >= 0 && FUZZ_TABLE_INDEX < kTables.size());
const Table& kTable = kTables[FUZZ_TABLE_INDEX];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameDataUtils::ResetToInitialValues();
    // One city is enough, since the map files in the table belong to Map0.
    GameDataUtils::_cityNameDataList = MakeSharedList<std::string>({"Map0"});
    GameDataUtils::CurrentLanguage = "EN";
    // Empty, not absent, after the reset: absent shows whether a loader installed its table.
    GameDataUtils::companyUnitLst = nullptr;
    GameDataUtils::StatisticsDatas = nullptr;
    fuzzing::WriteResource(kTable.file, fuzzing::Text(data, size));
    DBManager db;
    bool ok = (db.*kTable.load)();
    // Success and an installed handle must go together, and a refusal must also leave an error
    // text.
    if (ok && !kTable.loaded()) fuzzing::Fail(std::string(FUZZ_TABLE_NAME) + " loaded but installed no table");
    if (!ok && kTable.loaded()) fuzzing::Fail(std::string(FUZZ_TABLE_NAME) + " refused the file but installed a table");
    if (!ok && db.loadError().empty()) fuzzing::Fail(std::string(FUZZ_TABLE_NAME) + " refused the file without saying why");
    return 0;
}
