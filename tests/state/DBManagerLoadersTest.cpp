// Design-table loaders: every table of a small fixture data folder, the reading rules and edge cases,
// and the loading stop on a broken table (what it names, what it leaves loaded).
#include "state/DBManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "state/GameDataUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks how DBManager turns the JSON tables under the resource root into the static tables of
// GameDataUtils. Loading runs in three steps, StartLoading, StartLoading_Cut1 and
// StartLoading_Cut2, and a step that fails keeps the later ones from succeeding. Within them, the
// loaders that walk the cities need the names LoadBottomButtonJson collects, so tests that call
// them alone run it first. Tests that need other data change a scratch copy of this folder, and
// the shared state is reset around each test.
const fs::path kFixture = fs::path(AIRPORT_TEST_FIXTURES) / "db";

// A list that was never loaded reads as empty, so a comparison fails with a readable message
// instead of a null access.
std::vector<std::string> Names(const SharedList<std::string>& list) { return list ? *list : std::vector<std::string>{}; }

// Tests read the fixture folder directly until they first ask for Scratch(), which moves the
// resource root to a private copy. Changes to data files must go through Scratch() or Write(), or
// they would reach the fixture that the other tests share.
class DBManagerLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataUtils::ResetToInitialValues();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetRoot(kFixture);
    }
    void TearDown() override {
        // The root leaves the scratch folder before that folder is deleted below.
        engine::Resources::SetRoot(AIRPORT_SOURCE_DATA_DIR);
        engine::PlayerPrefs::DeleteAll();
        GameDataUtils::ResetToInitialValues();
        // The path stays empty when a test never asked for a copy, and then there is nothing to
        // remove.
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    /// A writable copy of the fixture folder, made the resource root.
    fs::path Scratch() {
        // The copy is made on first use and then reused, so several writes in one test add up in
        // the same folder.
        if (scratch_.empty()) {
            static int counter = 0;
            // The process number keeps test programs running side by side apart, and the counter
            // keeps tests within one process apart: airport-db-4321-1, then airport-db-4321-2.
            scratch_ = fs::temp_directory_path() / ("airport-db-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
            // A folder left by an earlier process with the same number has to go first, because
            // the copy below fails on files that already exist.
            fs::remove_all(scratch_);
            fs::copy(kFixture, scratch_, fs::copy_options::recursive);
            engine::Resources::SetRoot(scratch_);
        }
        return scratch_;
    }
    void Write(const std::string& relative, const std::string& text) {
        // The call to Scratch() also moves the resource root, so loads after the first Write read
        // the copy. The old content is replaced whole. The folder must already exist, since
        // opening a stream creates none.
        std::ofstream(Scratch() / relative, std::ios::binary | std::ios::trunc) << text;
    }

    // Stops at the first step that fails, leaving its error in loadError().
    bool LoadAll() { return db_.StartLoading() && db_.StartLoading_Cut1() && db_.StartLoading_Cut2(); }

    DBManager db_;
    fs::path scratch_;
};

TEST_F(DBManagerLoadersTest, LoadsEveryTableOfTheFixture) {
    ASSERT_TRUE(LoadAll()) << db_.loadError();
    EXPECT_EQ(db_.loadError(), "");

    EXPECT_EQ(Names(GameDataUtils::companyUnitLst), (std::vector<std::string>{"K", "M", "B"}));

    // Bottom bar: rows in table order, the airline cost from "Cost_Airport", big values exact.
    const auto& bottom = *GameDataUtils::_gameBottomOriginCityDataList;
    ASSERT_EQ(bottom.size(), 5u);
    // Row 3 is a Map0 row that stands after the Map1 row, so finding it here shows that rows keep
    // the table's order and are not grouped by city.
    EXPECT_EQ(bottom[3].Map, "Map0");
    EXPECT_EQ(bottom[3].Lv, 3);
    EXPECT_EQ(bottom[3].Cost_Price, 300);
    EXPECT_EQ(bottom[3].Cost_Speed, 450);
    // Too large for 64 bits, and the final 3 would be lost in a double. It is compared as text to
    // prove that each digit survives.
    EXPECT_EQ(bottom[3].Cost_Airline.ToString(), "10000000000000000000003");

    const auto& planes = *GameDataUtils::_planeIncreaseOriginData;
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_EQ(planes[2].StationID, 1);
    EXPECT_EQ(planes[1].Lv, 2);
    // The columns Cost_Plane1 to Cost_Plane3 become indexes 0 to 2. Stops on any other size, as
    // all three are read next.
    ASSERT_EQ(planes[2].Cost_Planes->size(), 3u);
    EXPECT_EQ((*planes[2].Cost_Planes)[0], 500);
    EXPECT_EQ((*planes[2].Cost_Planes)[1], 600);
    EXPECT_EQ((*planes[2].Cost_Planes)[2], 700);

    const auto& profits = *GameDataUtils::_planeItemProfitOriginData;
    ASSERT_EQ(profits.size(), 3u);
    EXPECT_EQ(profits[1].Map, "Map1");
    EXPECT_EQ((*profits[1].Price_Plane)[2], 600);
    EXPECT_EQ((*profits[2].Price_Plane)[2].ToString(), "99999999999999999999999");

    const auto& levels = *GameDataUtils::_userLevelUpOriginData;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[2].Lv, 3);
    EXPECT_EQ(levels[2].Exp, 480);
    EXPECT_EQ(levels[2].Bonus, 1200);

    // Keyed by city, so a city can stand in this table only once. The unlock levels are JSON
    // integers here, whereas "Lv" in the bottom bar table is a text.
    const auto& unlock = *GameDataUtils::_mapAbdStationOriginData;
    ASSERT_EQ(unlock.size(), 3u);
    EXPECT_EQ(unlock.at("Map1").Map, "Map1");
    EXPECT_EQ(unlock.at("Map1").MapUnlock_Lv, 10);
    EXPECT_EQ(unlock.at("Map1").Station2Unlcok_Lv, 12);
    EXPECT_EQ(unlock.at("Map1").Station3Unlcok_Lv, 15);

    const auto& multi = *GameDataUtils::profitMultiList;
    ASSERT_EQ(multi.size(), 2u);
    EXPECT_EQ(multi[1].level, 2);
    EXPECT_EQ(multi[1].PowerSee, 1100);
    EXPECT_EQ(multi[1].PowerData, 1150);
    EXPECT_EQ(multi[1].PowerDataMap0, 1200);

    const auto& invest = *GameDataUtils::_investTimeLifeEarnDataList;
    ASSERT_EQ(invest.size(), 2u);
    EXPECT_EQ(invest[0].lifeTimeEarning, 1000000);
    // A fraction kept as a float, while the earnings beside it are exact integers of any size.
    EXPECT_FLOAT_EQ(invest[0].ResetIncomePower, 1.5f);
    EXPECT_EQ(invest[1].lifeTimeEarning.ToString(), "1000000000000000000000000");
    EXPECT_FLOAT_EQ(invest[1].ResetIncomePower, 2.75f);

    // Found in two stages: the city first, then the line's key as text, not as a number.
    const auto& line = GameDataUtils::_planePathVec2->at("Map0")->at("0");
    ASSERT_EQ(line.path->size(), 4u);
    EXPECT_FLOAT_EQ((*line.path)[3].x, 0.6f);
    EXPECT_FLOAT_EQ((*line.path)[3].y, 0.1f);
    // Entries are indexes into path, here the first and the last of its four points. An index
    // equal to the number of points is refused, as the LineStationPastItsEnd case shows.
    EXPECT_EQ(*line.stationList, (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(line.CurrentCity, "Map0");
    EXPECT_EQ(line.AirlineIndex, "0");

    const auto& monsters = *GameDataUtils::_monsterPositionDic;
    ASSERT_EQ(monsters.size(), 1u);  // Map1 and Map2 have no route folder
    const auto& routes = *monsters.at("Map0");
    ASSERT_EQ(routes.size(), 2u);  // in the resource system's (name) order: Map0_a, Map0_b
    EXPECT_FLOAT_EQ((*routes[0].path)[1].x, 5.2f);
    EXPECT_FLOAT_EQ((*routes[1].path)[0].x, -5.0f);

    // The player state is loaded last, from the city names (a new game here).
    ASSERT_TRUE(GameDataUtils::_gameCityDataList);
    // One entry for each city name, not for each of the five rows of the bottom bar table.
    EXPECT_EQ(GameDataUtils::_gameCityDataList->size(), 3u);
}

TEST_F(DBManagerLoadersTest, CityOrderIsTheOrderOfFirstAppearance) {
    // The fixture's rows run Map0, Map0, Map1, Map0, Map2.
    ASSERT_TRUE(db_.LoadBottomButtonJson()) << db_.loadError();
    // The fourth row names Map0 again and adds nothing.
    EXPECT_EQ(Names(GameDataUtils::_cityNameDataList), (std::vector<std::string>{"Map0", "Map1", "Map2"}));
}

TEST_F(DBManagerLoadersTest, FlightLinesAreKeyedByCityFolderAndFileName) {
    // Collects the city names that the next call walks through; without them it fails.
    ASSERT_TRUE(db_.LoadBottomButtonJson());
    ASSERT_TRUE(db_.RequirePanelItemFlyTrail()) << db_.loadError();
    const auto& all = *GameDataUtils::_planePathVec2;
    EXPECT_EQ(all.size(), 2u);
    EXPECT_FALSE(all.count("Map2"));  // no line files: no entry at all
    EXPECT_EQ(all.at("Map0")->size(), 2u);
    // Map1_12 says it belongs to "Elsewhere" with index "99": its folder and file name decide.
    const auto& map1 = *all.at("Map1");
    ASSERT_EQ(map1.size(), 1u);
    ASSERT_TRUE(map1.count("12"));
    // The texts inside the file are still kept as they are, so these two fields can disagree with
    // the keys the line is found under.
    EXPECT_EQ(map1.at("12").CurrentCity, "Elsewhere");
    EXPECT_EQ(map1.at("12").AirlineIndex, "99");
    EXPECT_FLOAT_EQ((*map1.at("12").path)[0].y, 3.25f);
}

TEST_F(DBManagerLoadersTest, LineKeyIsTheSecondPieceOfTheName) {
    const std::string line = R"({"path":[{"x":0,"y":0}],"CurrentCity":"Map1","AirlineIndex":"x","stationList":[0]})";
    // The fixture has no line folder for Map2, and Write cannot create one.
    fs::create_directories(Scratch() / "Configs/PlaneRealPathJson/Map2");
    // The name splits at the underscores into "Map2", "7" and "old", and "7" becomes the key. The
    // "x" inside the file has no say.
    Write("Configs/PlaneRealPathJson/Map2/Map2_7_old.json", line);
    ASSERT_TRUE(db_.LoadBottomButtonJson());
    ASSERT_TRUE(db_.RequirePanelItemFlyTrail()) << db_.loadError();
    const auto& map2 = *GameDataUtils::_planePathVec2->at("Map2");
    ASSERT_EQ(map2.size(), 1u);
    EXPECT_TRUE(map2.count("7"));
}

TEST_F(DBManagerLoadersTest, DeblockRowsSkipUnusedLineColumns) {
    ASSERT_TRUE(db_.LoadDeblockPlaneTrailData()) << db_.loadError();
    const auto& rows = *GameDataUtils::_deblockPlaneOriginTrailData;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Map, "Map0");
    EXPECT_EQ(rows[0].StationLv, 1);
    // One list for each of the three towers, whether or not it has lines.
    ASSERT_EQ(rows[0].LineList->size(), 3u);
    // Tower 0: "0", "1", then "-1" and "" skipped. Tower 1: 5, "-1", 7. Tower 2: nothing at all.
    EXPECT_EQ(*(*rows[0].LineList)[0], (std::vector<std::string>{"0", "1"}));
    // Skipped columns leave no gap: "7" moves up to index 1, so a position in the list does not
    // tell which column it came from.
    EXPECT_EQ(*(*rows[0].LineList)[1], (std::vector<std::string>{"5", "7"}));
    // A tower without lines has an empty list, not a null one.
    EXPECT_TRUE((*rows[0].LineList)[2]->empty());
    // Line0_0 and Line0_8 are both read; Line2_4 holds a JSON number, which reads as nothing.
    EXPECT_EQ(*(*rows[1].LineList)[0], (std::vector<std::string>{"2", "8"}));
    EXPECT_EQ(*(*rows[1].LineList)[2], (std::vector<std::string>{"3"}));
}

TEST_F(DBManagerLoadersTest, TowerPositionsStandAtDepthSix) {
    // Runs without the city names: the dictionary's cities come from the position files.
    ASSERT_TRUE(db_.LoadStationPositionData()) << db_.loadError();
    const auto& dict = *GameDataUtils::_stationPositionDic;
    ASSERT_EQ(dict.size(), 2u);
    const auto& map0 = *dict.at("Map0").stationPositionList;
    ASSERT_EQ(map0.size(), 2u);
    EXPECT_FLOAT_EQ(map0[0].x, -1.5f);
    EXPECT_FLOAT_EQ(map0[0].y, 2.0f);
    EXPECT_FLOAT_EQ(map0[1].x, 1.5f);
    EXPECT_FLOAT_EQ(map0[1].y, -2.0f);
    // Depth is the same for each tower, while x and y differ.
    for (const auto& p : map0) EXPECT_FLOAT_EQ(p.z, 6.0f);
    // The number of towers follows the file: three here, two for Map0.
    EXPECT_EQ(dict.at("Map1").stationPositionList->size(), 3u);
}

TEST_F(DBManagerLoadersTest, NoTowerFilesGiveAnEmptyDictionary) {
    fs::remove_all(Scratch() / "Configs/StationPostionJson");
    // A missing folder is no failure, unlike a missing table. The result is an empty dictionary
    // that callers can read without a null check.
    ASSERT_TRUE(db_.LoadStationPositionData());
    ASSERT_TRUE(GameDataUtils::_stationPositionDic);
    EXPECT_TRUE(GameDataUtils::_stationPositionDic->empty());
}

TEST_F(DBManagerLoadersTest, AnalyticsRowsKeepTheFirstOfARepeatedKeyAndTypeIsOptional) {
    engine::LogCapture capture;
    // Succeeds although a key is repeated; the repetition is only logged.
    ASSERT_TRUE(db_.loadStatisticsData()) << db_.loadError();
    const auto& dict = *GameDataUtils::StatisticsDatas;
    ASSERT_EQ(dict.size(), 2u);
    // The value of the first row with this key, not of the later one.
    EXPECT_EQ(dict.at("SuperPlane_Appear").KeyValue, "superplane:appear");
    EXPECT_EQ(dict.at("SuperPlane_Appear").keyType, std::optional<std::string>("design"));
    EXPECT_EQ(dict.at("LevelUp_Ads").KeyName, "LevelUp_Ads");
    // A missing type is kept apart from an empty one. The value column has no such freedom: a row
    // without it stops the loading, as the AnalyticsWithoutValue case shows.
    EXPECT_EQ(dict.at("LevelUp_Ads").keyType, std::nullopt);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(entries[0].text, "----------------------- 埋点数据错误 存在同名KeyName   SuperPlane_Appear -------------------------");
}

TEST_F(DBManagerLoadersTest, UnitsAndAnalyticsAddToWhatIsThere) {
    // The list exists, empty, after the reset in SetUp. The loader appends to it, so earlier
    // entries stay in front.
    GameDataUtils::companyUnitLst->push_back("pre");
    (*GameDataUtils::StatisticsDatas)["LevelUp_Ads"] = StatisticsData{"LevelUp_Ads", "kept", std::nullopt};
    engine::LogCapture capture;
    ASSERT_TRUE(db_.LoadBigIntIndex());
    ASSERT_TRUE(db_.loadStatisticsData());
    EXPECT_EQ(Names(GameDataUtils::companyUnitLst), (std::vector<std::string>{"pre", "K", "M", "B"}));
    // An entry that is already there counts as the first of its key, so the table's row is logged
    // as a repetition and dropped.
    EXPECT_EQ(GameDataUtils::StatisticsDatas->at("LevelUp_Ads").KeyValue, "kept");
    EXPECT_EQ(capture.Count("存在同名KeyName   LevelUp_Ads "), 1);
}

TEST_F(DBManagerLoadersTest, DeserializeGivesNoneForMissingEmptyOrWrongShape) {
    // Writing first moves the root to the copy, so all the reads below use it. Tables are then
    // named without ".json".
    Write("Configs/Empty.json", "");
    Write("Configs/Broken.json", "[{\"a\":");
    std::string error;
    // A failure returns nothing and gives the reason through error, which each failing call
    // overwrites.
    EXPECT_FALSE(DBManager::DeserializeObjectJsonArray("Configs/Nothing", &error));
    EXPECT_EQ(error, "table Configs/Nothing is missing");
    EXPECT_FALSE(DBManager::DeserializeObjectJsonArray("Configs/Empty", &error));
    EXPECT_EQ(error, "table Configs/Empty has no text");
    EXPECT_FALSE(DBManager::DeserializeObjectJsonArray("Configs/Broken", &error));
    EXPECT_NE(error.find("is not valid JSON"), std::string::npos) << error;
    // The language table is an object that holds its rows under "unti", so it needs the object
    // reader. Either reader refuses the other's shape, as the next check shows the other way
    // round.
    EXPECT_FALSE(DBManager::DeserializeObjectJsonArray("Configs/Language", &error));
    EXPECT_EQ(error, "table Configs/Language is a JSON object, not a JSON array");
    EXPECT_FALSE(DBManager::DeserializeObjectJsonObject("Configs/BigIntergaeIndex", &error));
    // The error text is optional and can be left out.
    auto lang = DBManager::DeserializeObjectJsonObject("Configs/Language");
    ASSERT_TRUE(lang);
    EXPECT_TRUE(lang->contains("unti"));
    auto units = DBManager::DeserializeObjectJsonArray("Configs/BigIntergaeIndex");
    ASSERT_TRUE(units);
    EXPECT_EQ(units->size(), 3u);
}

// ---- Loading stops ----

struct BrokenTable {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* file;     ///< file replaced under the fixture copy (removed when text is null)
    const char* text;
    int step;             ///< 0 StartLoading, 1 Cut1, 2 Cut2
    // Each part must occur somewhere in the message; order and wording in between are left free.
    std::vector<std::string> named;  ///< parts the error must name
};

// Takes the scratch folder and the resets from the loader fixture and adds only the table row as a
// parameter.
class DBManagerLoadingStopTest : public DBManagerLoadersTest, public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(DBManagerLoadingStopTest, StopsAtTheStepAndNamesWhatBroke) {
    const BrokenTable& c = GetParam();
    // A null text stands for a missing file, which is a different failure from an empty one.
    if (c.text) {
        Write(c.file, c.text);
    } else {
        fs::remove(Scratch() / c.file);
    }
    engine::LogCapture capture;
    // All three steps are called in any case, unlike in LoadAll, to show that the later ones
    // refuse once an earlier one has failed.
    bool steps[3] = {db_.StartLoading(), false, false};
    steps[1] = db_.StartLoading_Cut1();
    steps[2] = db_.StartLoading_Cut2();
    // Only the steps before the broken one succeed: step 1 gives true, false, false, and step 0
    // gives false three times.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(steps[s], s < c.step) << "step " << s;

    const std::string& error = db_.loadError();
    for (const auto& part : c.named) EXPECT_NE(error.find(part), std::string::npos) << "error \"" << error << "\" lacks " << part;
    // The same message can be had without the DBManager object that failed.
    EXPECT_EQ(DBManager::LastLoadError(), error);
    // Logged at error level, and the later steps did not run (so no player state was loaded).
    bool logged = false;
    // Searched for, not counted: the fixture's own tables also log errors for their repeated keys.
    for (const auto& e : capture.Entries()) logged |= e.level == engine::LogLevel::Error && e.text == error;
    EXPECT_TRUE(logged);
    // The player state comes at the very end of the last step, so it must be missing whichever
    // step broke.
    EXPECT_FALSE(GameDataUtils::_gameCityDataList);
}

// Each case changes a single file and leaves the rest of the fixture intact, so the error must
// come from that file. The step is the one that loads it. Row and point indexes in the messages
// count from 0, so the second row is "row index 1". The language cases check more than the
// language in use: LanguageCellHoldingANumber fails on "DE" while the game starts in Chinese.
const BrokenTable kBrokenTables[] = {
    {"MissingTable", "Configs/BottomButtonJson.json", nullptr, 1, {"table Configs/BottomButtonJson is missing"}},
    {"NotJson", "Configs/UserLevelUpJson.json", "[{\"Lv\":\"1\",", 1, {"table Configs/UserLevelUpJson", "not valid JSON"}},
    {"TextThatIsNoInteger", "Configs/BottomButtonJson.json",
     R"([{"Map":"Map0","Lv":"1","Cost_Price":"1","Cost_Speed":"1","Cost_Airport":"1"},
         {"Map":"Map0","Lv":"two","Cost_Price":"1","Cost_Speed":"1","Cost_Airport":"1"}])",
     1, {"table Configs/BottomButtonJson", "row index 1", "column \"Lv\"", "\"two\""}},
    {"NumberWhereATextStands", "Configs/PlaneIncreaseInfo.json",
     R"([{"Map":"Map0","Lv":1,"StationID":"0","Cost_Plane1":"1","Cost_Plane2":"2","Cost_Plane3":"3"}])",
     1, {"table Configs/PlaneIncreaseInfo", "row index 0", "column \"Lv\"", "a JSON number"}},
    {"MissingColumn", "Configs/PlaneItemProfit.json", R"([{"Map":"Map0","Price_Plane1":"1","Price_Plane3":"3"}])", 1,
     {"table Configs/PlaneItemProfit", "row index 0", "column \"Price_Plane2\"", "missing"}},
    {"BigIntegerWithSeparators", "Configs/UserLevelUpJson.json", R"([{"Lv":"1","Exp":"1,000","Bonus":"0"}])", 1,
     {"column \"Exp\"", "\"1,000\""}},
    {"RepeatedCity", "Configs/MapAndStationData.json",
     R"([{"Map":"Map0","MapUnlock_Lv":1,"Station2Unlcok_Lv":2,"Station3Unlcok_Lv":3},
         {"Map":"Map0","MapUnlock_Lv":1,"Station2Unlcok_Lv":2,"Station3Unlcok_Lv":3}])",
     1, {"table Configs/MapAndStationData", "row index 1", "column \"Map\"", "listed twice"}},
    {"UnlockLevelAsText", "Configs/MapAndStationData.json",
     R"([{"Map":"Map0","MapUnlock_Lv":"1","Station2Unlcok_Lv":2,"Station3Unlcok_Lv":3}])", 1,
     {"column \"MapUnlock_Lv\"", "a JSON text where a JSON integer is expected"}},
    {"RowThatIsNoObject", "Configs/PlaneItemProfitMulti.json", R"([{"LV":"1","PowerSee":"1","PowerData":"1","PowerDataMap0":"1"}, 7])", 1,
     {"table Configs/PlaneItemProfitMulti", "row index 1", "not a JSON object"}},
    {"LineFileNotJson", "Configs/PlaneRealPathJson/Map1/Map1_12.json", "{\"path\":[", 1,
     {"Configs/PlaneRealPathJson/Map1/Map1_12", "not valid JSON"}},
    {"LineStationPastItsEnd", "Configs/PlaneRealPathJson/Map0/Map0_1.json",
     R"({"path":[{"x":1,"y":1}],"CurrentCity":"Map0","AirlineIndex":"1","stationList":[0,1]})", 1,
     {"Configs/PlaneRealPathJson/Map0/Map0_1", "stationList entry 1"}},
    {"LinePointWithoutY", "Configs/PlaneRealPathJson/Map0/Map0_1.json",
     R"({"path":[{"x":1,"y":1},{"x":2}],"stationList":[0]})", 1, {"Map0_1", "point index 1", "\"y\""}},
    {"DeblockLevelMissing", "Configs/DeblockPlaneTrailData.json", R"([{"Map":"Map0","Line0_0":"1"}])", 2,
     {"table Configs/DeblockPlaneTrailData", "row index 0", "column \"StationLv\""}},
    {"TowerFileWithoutPaths", "Configs/StationPostionJson/Map1.json", R"({"points":[]})", 2,
     {"Configs/StationPostionJson/Map1", "\"paths\" is missing"}},
    {"MonsterRouteWithoutPath", "Configs/MonsterPositionJson/Map0/Map0_b.json", R"({"CurrentCity":"Map0"})", 2,
     {"Configs/MonsterPositionJson/Map0/Map0_b", "\"path\" is missing"}},
    {"InvestPowerNotANumber", "Configs/resetProfitPower.json", R"([{"lifeTimeEarning":"1","ResetIncomePower":"1.5x"}])", 2,
     {"table Configs/resetProfitPower", "column \"ResetIncomePower\"", "\"1.5x\""}},
    {"MissingLanguageTable", "Configs/Language.json", nullptr, 0, {"table Configs/Language is missing"}},
    {"LanguageRowWithoutId", "Configs/Language.json", R"({"unti":[{"ID":"a","EN":"a"},{"EN":"b"}]})", 0,
     {"table Configs/Language", "row index 1", "column \"ID\""}},
    {"LanguageCellHoldingANumber", "Configs/Language.json", R"({"unti":[{"ID":"a","EN":"a","FR":"b"},{"ID":"LEVEL","EN":"LEVEL","DE":7}]})",
     0, {"table Configs/Language", "row index 1", "column \"DE\"", "a JSON number where a text is expected"}},
    {"NegativeCost", "Configs/BottomButtonJson.json",
     R"([{"Map":"Map0","Lv":"1","Cost_Price":"0","Cost_Speed":"0","Cost_Airport":"0"},
         {"Map":"Map0","Lv":"2","Cost_Price":"-6000","Cost_Speed":"1","Cost_Airport":"1"}])",
     1, {"table Configs/BottomButtonJson", "row index 1", "column \"Cost_Price\"", "\"-6000\" is below 0"}},
    {"NegativeBonus", "Configs/UserLevelUpJson.json", R"([{"Lv":"1","Exp":"0","Bonus":"-1"}])", 1,
     {"table Configs/UserLevelUpJson", "row index 0", "column \"Bonus\"", "below 0"}},
    {"LinePointFarOutside", "Configs/PlaneRealPathJson/Map0/Map0_1.json",
     R"({"path":[{"x":1,"y":1},{"x":2,"y":-1e308}],"stationList":[0]})", 1, {"Map0_1", "point index 1", "\"y\"", "outside"}},
    {"UnitWithoutCompany", "Configs/BigIntergaeIndex.json", R"([{"company":"K"},{"unit":"M"}])", 0,
     {"table Configs/BigIntergaeIndex", "row index 1", "column \"company\""}},
    {"AnalyticsWithoutValue", "Configs/StatisticsData.json", R"([{"Key_Name":"a"}])", 0,
     {"table Configs/StatisticsData", "row index 0", "column \"Key_Value\""}},
};

// Names each test after its case, so a failure reads ".../NegativeCost" and not a bare number.
INSTANTIATE_TEST_SUITE_P(Tables, DBManagerLoadingStopTest, ::testing::ValuesIn(kBrokenTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DBManagerLoadersTest, AFailedLoaderLeavesItsPreviousTable) {
    // Good tables are loaded from the fixture before anything is written, so there is something to
    // keep.
    ASSERT_TRUE(db_.LoadBottomButtonJson());
    ASSERT_TRUE(db_.LoadTopUserLevelUpJson());
    // Copies of the pointers: they compare equal later only if no new table was put in place.
    auto bottom = GameDataUtils::_gameBottomOriginCityDataList;
    auto names = GameDataUtils::_cityNameDataList;
    auto levels = GameDataUtils::_userLevelUpOriginData;
    // The broken row comes after good ones: none of them may show.
    Write("Configs/BottomButtonJson.json", R"([{"Map":"MapX","Lv":"1","Cost_Price":"1","Cost_Speed":"1","Cost_Airport":"1"},
                                              {"Map":"MapY","Lv":"1","Cost_Price":"-","Cost_Speed":"1","Cost_Airport":"1"}])");
    // The second row has neither "Exp" nor "Bonus".
    Write("Configs/UserLevelUpJson.json", R"([{"Lv":"1","Exp":"1","Bonus":"1"},{"Lv":"2"}])");
    EXPECT_FALSE(db_.LoadBottomButtonJson());
    // Called directly, a loader still runs after another has failed; the stop between steps does
    // not apply to it.
    EXPECT_FALSE(db_.LoadTopUserLevelUpJson());
    EXPECT_EQ(GameDataUtils::_gameBottomOriginCityDataList, bottom);
    // The names come from the same file as the bottom bar, so they must stay back together with
    // it; otherwise "MapX" would appear as a city without its rows.
    EXPECT_EQ(GameDataUtils::_cityNameDataList, names);
    // Equal pointers alone would miss a list changed in place, so its content is checked as well.
    EXPECT_EQ(Names(names), (std::vector<std::string>{"Map0", "Map1", "Map2"}));
    EXPECT_EQ(GameDataUtils::_userLevelUpOriginData, levels);
    // Likewise: the good first row of the broken file must not have been added to the old three.
    EXPECT_EQ(levels->size(), 3u);
    // The first error is the one kept; the last failure is the second.
    EXPECT_NE(db_.loadError().find("Configs/BottomButtonJson"), std::string::npos);
    // loadError() keeps the first failure of this object, while LastLoadError() follows the latest
    // one.
    EXPECT_NE(DBManager::LastLoadError().find("Configs/UserLevelUpJson"), std::string::npos);
}

TEST_F(DBManagerLoadersTest, AStoppedLoadingRunsAgainFromTheFirstStep) {
    Write("Configs/UserLevelUpJson.json", "[");
    // Passes because the broken table is not read until the second step.
    ASSERT_TRUE(db_.StartLoading());
    EXPECT_FALSE(db_.StartLoading_Cut1());
    EXPECT_FALSE(db_.StartLoading_Cut2());
    // Fixed data and a new run: the error of the old run is gone.
    fs::copy_file(kFixture / "Configs/UserLevelUpJson.json", Scratch() / "Configs/UserLevelUpJson.json",
                  fs::copy_options::overwrite_existing);
    // Needed before loading again: the first step already filled the units and the analytics, and
    // their loaders add to what is there.
    GameDataUtils::ResetToInitialValues();
    // The same object is used again, so the new run has to clear both the old error and the stop
    // it caused.
    EXPECT_TRUE(LoadAll()) << db_.loadError();
    EXPECT_EQ(db_.loadError(), "");
}

TEST_F(DBManagerLoadersTest, CityWalkingLoadersNeedTheCityNames) {
    // LoadBottomButtonJson has not run, so there are no cities to walk; this counts as a failure,
    // not as an empty result.
    EXPECT_FALSE(db_.RequirePanelItemFlyTrail());
    EXPECT_FALSE(db_.RequireMonsterItemFlyTrail());
    EXPECT_FALSE(db_.StartLoading_Cut2());
    EXPECT_NE(db_.loadError().find("city names"), std::string::npos) << db_.loadError();
    // The table stays unset, so a failed load cannot be taken for a game without flight lines.
    EXPECT_FALSE(GameDataUtils::_planePathVec2);
    EXPECT_FALSE(GameDataUtils::_gameCityDataList);
}

}  // namespace
