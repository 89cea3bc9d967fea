// Player state persistence: the new game, a save written and read back through a reopened SQLite
// file, old documents with missing members, damaged documents kept aside, the boosts, the working
// copy write-back and the investment reset.
#include "state/DBManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "state/GameDataUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Two handles are followed, the tower list and then the tower's counter list, and the counters are
// returned by value, so a comparison works on a snapshot. The index is not checked; a caller must
// know that the tower exists.
std::vector<std::int32_t> Counters(const GameCityData& city, int tower) {
    return *(*city.StationInfoList)[tower].contentPlaneLevel;
}
bool TowerOpen(const GameCityData& city, int tower) { return (*city.StationInfoList)[tower].isUnLock; }

/// The player's record and the three progress values saved with it; by default those of a new game.
struct SavedUser {
    // Amounts are given as decimal text because they outgrow 64 bits: the round-trip test stores a
    // money value of 30 digits. PutUser parses the text, and ExpectUser compares it with what
    // ToString gives back.
    const char* currentMoney = "0";
    const char* timeLifeEarnMoney = "0";
    // A percentage: 100 stands for factor 1, and 250 divided by 100 gives the factor 2.5 that the
    // old-document test checks.
    float resetProfitMutil = 100.0f;
    std::int32_t resetTimes = 0;
    bool isAlreadShowInvest = false;
    std::int32_t currentUserLevel = 1;
    const char* currentExp = "0";
    bool isNewPlayerGuide = true;
    std::int32_t guideIndex = 0;
    bool isFirstMonster = true;
    // This value and the two evaluate and double-boost counts further down live directly in
    // GameDataUtils, not in _userData, yet they are saved in the same "UserData" document.
    bool isEvaluate = false;
    std::int32_t evaluatePlaneShowCount = 0;
    std::int32_t doubleBuffPlusCount = 0;
};

// Overwrites the ten members of the record and the three separate values together, so nothing from
// an earlier state mixes in. The cities are not touched; a test sets those itself.
void PutUser(const SavedUser& v) {
    auto& u = GameDataUtils::_userData;
    u.currentMoney = BigInteger::Parse(v.currentMoney);
    u.timeLifeEarnMoney = BigInteger::Parse(v.timeLifeEarnMoney);
    u.resetProfitMutil = v.resetProfitMutil;
    u.resetTimes = v.resetTimes;
    u.isAlreadShowInvest = v.isAlreadShowInvest;
    u.currentUserLevel = v.currentUserLevel;
    u.currentExp = BigInteger::Parse(v.currentExp);
    u.isNewPlayerGuide = v.isNewPlayerGuide;
    u.guideIndex = v.guideIndex;
    u.isFirstMonster = v.isFirstMonster;
    GameDataUtils::isEvaluate = v.isEvaluate;
    GameDataUtils::evaluatePlaneShowCount = v.evaluatePlaneShowCount;
    GameDataUtils::doubleBuffPlusCount = v.doubleBuffPlusCount;
}

// Uses EXPECT rather than ASSERT throughout, so one run reports each member that differs. A member
// added to SavedUser has to be added here and in PutUser, or the tests will not notice its loss.
void ExpectUser(const SavedUser& v) {
    const auto& u = GameDataUtils::_userData;
    EXPECT_EQ(u.currentMoney.ToString(), v.currentMoney);
    EXPECT_EQ(u.timeLifeEarnMoney.ToString(), v.timeLifeEarnMoney);
    EXPECT_FLOAT_EQ(u.resetProfitMutil, v.resetProfitMutil);
    EXPECT_EQ(u.resetTimes, v.resetTimes);
    EXPECT_EQ(u.isAlreadShowInvest, v.isAlreadShowInvest);
    EXPECT_EQ(u.currentUserLevel, v.currentUserLevel);
    EXPECT_EQ(u.currentExp.ToString(), v.currentExp);
    EXPECT_EQ(u.isNewPlayerGuide, v.isNewPlayerGuide);
    EXPECT_EQ(u.guideIndex, v.guideIndex);
    EXPECT_EQ(u.isFirstMonster, v.isFirstMonster);
    EXPECT_EQ(GameDataUtils::isEvaluate, v.isEvaluate);
    EXPECT_EQ(GameDataUtils::evaluatePlaneShowCount, v.evaluatePlaneShowCount);
    EXPECT_EQ(GameDataUtils::doubleBuffPlusCount, v.doubleBuffPlusCount);
}

// The state under test is global: GameDataUtils, PlayerPrefs and the report hook are shared by the
// whole process. The fixture therefore gives each test its own database file and initial values,
// and undoes both afterwards.
class DBManagerPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, because gtest builds a new fixture object for each test. The process id
        // separates test processes running side by side, the counter the tests within one: the
        // third test of process 4711 uses airport-prefs-4711-3.sqlite3.
        static int counter = 0;
        file_ = (fs::temp_directory_path() / ("airport-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".sqlite3")).string();
        // A file left by an aborted run whose process had the same id would otherwise be opened as
        // an existing save.
        RemoveFiles();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a store
        // that did not open. TearDown still runs.
        ASSERT_TRUE(engine::PlayerPrefs::Open(file_));
        ResetState();
        // The hook captures this fixture, so it must not outlive it; TearDown clears it.
        DBManager::levelStartReport = [this](const std::string& level) { reports_.push_back(level); };
    }
    void TearDown() override {
        DBManager::levelStartReport = nullptr;
        // The database is closed before its files are deleted, so no open connection is left
        // working on removed files.
        engine::PlayerPrefs::Close();
        RemoveFiles();
        // Leaves initial values behind for whatever test runs next in the same process.
        GameDataUtils::ResetToInitialValues();
    }
    void RemoveFiles() {
        // SQLite may keep a write-ahead log and its shared-memory index beside the main file,
        // under these two suffixes. Removing a file that does not exist is no error for
        // fs::remove, so the call in SetUp works on a clean directory too.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_ + suffix);
    }
    /// A fresh process: initial holder values and the table's three cities.
    static void ResetState() {
        GameDataUtils::ResetToInitialValues();
        // This list decides which cities loading produces and in what order; the expected count of
        // three in most tests comes from here.
        GameDataUtils::_cityNameDataList = MakeSharedList<std::string>({"Map0", "Map1", "Map2"});
    }
    // Puts the holders back to initial values after opening the file again, so a value found after
    // the next load must have come from the stored text and not from memory.
    void Reopen() {
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(file_));
        ResetState();
    }
    // Plants the text as if an earlier session had saved it. The holders are not reset first, so a
    // test that loads several independent documents has to call ResetState between them.
    void LoadDocument(const std::string& text) {
        engine::PlayerPrefs::SetString("UserData", text);
        db_.LoadUserData();
    }
    // Looks the list up on each call, so it also follows a test that puts another list in place,
    // as the investment reset test does. The list must already exist.
    const std::vector<GameCityData>& Cities() const { return *GameDataUtils::_gameCityDataList; }

    // The caller checks first that the list reaches index i. A failed ASSERT in here leaves only
    // this helper, not the calling test; the trace line names the city in the failure message.
    void ExpectNewGameCity(std::size_t i) const {
        SCOPED_TRACE("city " + std::to_string(i));
        const GameCityData& c = Cities()[i];
        EXPECT_EQ(c.currentCity, (*GameDataUtils::_cityNameDataList)[i]);
        EXPECT_EQ(c.currentCityIndex, 0);
        // In a new game only the first city is open; the others start locked.
        EXPECT_EQ(c.UnLock, i == 0);
        EXPECT_EQ(c.currentStationLevel, 1);
        EXPECT_EQ(c.currentProfitLevel, 1);
        EXPECT_EQ(c.currentSpeedLevel, 1);
        ASSERT_EQ(c.StationInfoList->size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(TowerOpen(c, k), k == 0);
            // The first tower starts with one plane of the first type, counters 1, 0, 0; the two
            // locked towers start with 0, 0, 0.
            EXPECT_EQ(Counters(c, k), (k == 0 ? std::vector<std::int32_t>{1, 0, 0} : std::vector<std::int32_t>{0, 0, 0}));
        }
    }

    DBManager db_;
    std::string file_;
    // Level names passed to the report hook, in call order. A new game yields one "Level-1";
    // loading an existing save must add nothing, and that is how the tests tell whether the player
    // was counted as new.
    std::vector<std::string> reports_;
};

TEST_F(DBManagerPersistenceTest, NewGameState) {
    db_.LoadUserData();
    EXPECT_TRUE(GameDataUtils::isFirstRegister);
    ExpectUser({});
    ASSERT_EQ(Cities().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) ExpectNewGameCity(i);
    // Comparing the whole vector also fixes the number of reports: a second "Level-1" would fail
    // just like a missing one.
    EXPECT_EQ(reports_, (std::vector<std::string>{"Level-1"}));
    // Loading writes nothing: the first save happens when the player leaves.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData"));
}

TEST_F(DBManagerPersistenceTest, EmptyStoredTextIsANewGame) {
    LoadDocument("");
    EXPECT_TRUE(GameDataUtils::isFirstRegister);
    EXPECT_EQ(Cities().size(), 3u);
    // The stored text gives no document object and is not treated as damage either, so no copy is
    // kept aside.
    EXPECT_FALSE(DBManager::isOldUserJobj("UserData"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData_broken_1"));
}

TEST_F(DBManagerPersistenceTest, SaveWrittenAndReadBackThroughAReopenedFile) {
    // Loading has to come first: it builds the city list edited below, and SaveData stores nothing
    // until the player state was loaded.
    db_.LoadUserData();
    db_.LoadBuffData();
    // Every value away from its new-game default, so that a member not written or not read shows.
    const SavedUser played{"123456789012345678901234567890", "999999999999999999999999999999999", 137.5f, 2, true, 14, "98765",
                           false, 5, false, true, 3, 4};
    // The initialiser above fills SavedUser by position, so its values must follow the order of
    // the fields; a field inserted in the middle would shift the ones after it.
    PutUser(played);
    auto& list = *GameDataUtils::_gameCityDataList;
    // The first city gets the highest Profit level and, below, the highest Airline level that the
    // range test accepts (20 and 21), so the round trip covers the upper ends too.
    list[0].currentProfitLevel = 20;
    list[0].currentSpeedLevel = 15;
    list[0].currentStationLevel = 21;
    for (int k = 0; k < 3; ++k) (*list[0].StationInfoList)[k].isUnLock = true;
    *(*list[0].StationInfoList)[0].contentPlaneLevel = {3, 3, 2};
    *(*list[0].StationInfoList)[1].contentPlaneLevel = {3, 1, 0};
    *(*list[0].StationInfoList)[2].contentPlaneLevel = {1, 0, 0};
    list[1].UnLock = true;
    // The city on screen is worked on in the copy; saving writes it back first.
    GameDataUtils::_currentGameCityData = list[1];
    // These values differ from those in list[1]. Reading back 9, 4 and 8 for Map1 later proves
    // that saving took them from the working copy.
    GameDataUtils::_currentGameCityData.currentProfitLevel = 9;
    GameDataUtils::_currentGameCityData.currentSpeedLevel = 4;
    GameDataUtils::_currentGameCityData.currentStationLevel = 8;
    // Set away from 0 on purpose: after the reload it must read 0, which shows that this member is
    // not part of the document.
    GameDataUtils::_currentGameCityData.currentCityIndex = 1;
    (*GameDataUtils::_currentGameCityData.StationInfoList)[1].isUnLock = true;
    // The second value is the time left, the part that survives a save: 120 here and 45 for the
    // special boost come back, while the speed boost has none left and comes back as 0.
    GameDataUtils::doubleBuff_All = BuffData{"Map1", 120, 600, 2};
    GameDataUtils::speedBuff_All = BuffData{"", 0, 300, 1};
    GameDataUtils::specialBuff_All = BuffData{"Map1", 45, 60, 5};

    db_.SaveData();
    // Taken before the reopen, so that the stored text can be compared unchanged across the
    // restart and again after a second save.
    std::string saved = engine::PlayerPrefs::GetString("UserData");
    Reopen();
    // Checked before anything is loaded, so a failure here points at the store and not at the
    // reading of the document.
    ASSERT_EQ(engine::PlayerPrefs::GetString("UserData"), saved);
    // The first load in this test was a new game and reported "Level-1". Without clearing that
    // entry, the check for no report on an existing save would fail.
    reports_.clear();
    db_.LoadUserData();
    db_.LoadBuffData();

    EXPECT_FALSE(GameDataUtils::isFirstRegister);
    EXPECT_TRUE(reports_.empty());
    ExpectUser(played);

    ASSERT_EQ(Cities().size(), 3u);
    const GameCityData& m0 = Cities()[0];
    EXPECT_EQ(m0.currentCity, "Map0");
    EXPECT_TRUE(m0.UnLock);
    EXPECT_EQ(m0.currentProfitLevel, 20);
    EXPECT_EQ(m0.currentSpeedLevel, 15);
    EXPECT_EQ(m0.currentStationLevel, 21);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(TowerOpen(m0, k));
    EXPECT_EQ(Counters(m0, 0), (std::vector<std::int32_t>{3, 3, 2}));
    EXPECT_EQ(Counters(m0, 1), (std::vector<std::int32_t>{3, 1, 0}));
    EXPECT_EQ(Counters(m0, 2), (std::vector<std::int32_t>{1, 0, 0}));
    const GameCityData& m1 = Cities()[1];
    EXPECT_EQ(m1.currentCity, "Map1");
    EXPECT_TRUE(m1.UnLock);
    EXPECT_EQ(m1.currentProfitLevel, 9);
    EXPECT_EQ(m1.currentSpeedLevel, 4);
    EXPECT_EQ(m1.currentStationLevel, 8);
    EXPECT_EQ(m1.currentCityIndex, 0);  // not saved
    EXPECT_TRUE(TowerOpen(m1, 0));
    EXPECT_TRUE(TowerOpen(m1, 1));
    EXPECT_FALSE(TowerOpen(m1, 2));
    // The third city was never edited, so new-game values here show that nothing leaked over from
    // the two cities written before it.
    ExpectNewGameCity(2);

    // Only the time left of each boost is kept.
    EXPECT_EQ(GameDataUtils::doubleBuff_All.buffRemainTime, 120);
    EXPECT_EQ(GameDataUtils::doubleBuff_All.buffTotalTime, 0);
    EXPECT_EQ(GameDataUtils::doubleBuff_All.buffMutil, 0);
    EXPECT_EQ(GameDataUtils::doubleBuff_All.currentCity, "");
    EXPECT_EQ(GameDataUtils::speedBuff_All.buffRemainTime, 0);
    EXPECT_EQ(GameDataUtils::specialBuff_All.buffRemainTime, 45);

    // A loaded save saves back to the very same text.
    db_.SaveData();
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"), saved);
}

TEST_F(DBManagerPersistenceTest, DocumentMembersAndTheirOrder) {
    // One city keeps the expected text short. The name list has to be replaced before loading,
    // because loading builds the cities from it.
    GameDataUtils::_cityNameDataList = MakeSharedList<std::string>({"Map0"});
    db_.LoadUserData();
    GameDataUtils::_userData.resetProfitMutil = 250.0f;
    // Two non-zero values among the five numbers of "BuffData" show that the time left and the
    // video pause land under their own keys.
    GameDataUtils::speedBuff_All.buffRemainTime = 30;
    GameDataUtils::doubleVideoPause = 120;
    db_.SaveData();
    // Compares text, not parsed members, so a changed order, a new member or a different number
    // format fails as well. The spelling of the keys is part of the save format: a renamed key
    // would be absent from existing saves, and its value would fall back to the default.
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"),
              R"({"currentMoney":"0","timeLifeEarnMoney":"0","resetProfitMutil":250.0,"resetTimes":0,)"
              R"("isAlreadShowInvest":false,"currentUserLevel":1,"currentExp":"0","isNewPlayerGuide":true,)"
              R"("guideIndex":0,"isFirstMonster":true,"isEvaluate":false,"evaluatePlaneShowCount":0,)"
              R"("doubleBuffPlusCount":0,"gameCityData":[{"currentCity":"Map0","UnLock":true,)"
              R"("currentProfitLevel":1,"currentSpeedLevel":1,"currentStationLevel":1,)"
              R"("contenPlaneLevelArray0":{"contentPlaneLevelItem0":1,"contentPlaneLevelItem1":0,"contentPlaneLevelItem2":0},)"
              R"("ContenPlaneStaiontisUnLock0":true,)"
              R"("contenPlaneLevelArray1":{"contentPlaneLevelItem0":0,"contentPlaneLevelItem1":0,"contentPlaneLevelItem2":0},)"
              R"("ContenPlaneStaiontisUnLock1":false,)"
              R"("contenPlaneLevelArray2":{"contentPlaneLevelItem0":0,"contentPlaneLevelItem1":0,"contentPlaneLevelItem2":0},)"
              R"("ContenPlaneStaiontisUnLock2":false}]})");
    EXPECT_EQ(engine::PlayerPrefs::GetString("BuffData"),
              R"({"Double_BuffRemainTime":0,"Speed_BuffRemainTime":30,"Special_BuffRemainTime":0,)"
              R"("Double_VideoPause":120,"Offer_VideoPause":0})");
    // The multiplier is written as the float it is, not as its double expansion.
    GameDataUtils::_userData.resetProfitMutil = 1.1f;
    // The comma belongs to the search. Widened to double, 1.1f is about 1.1000000238, and a search
    // for 1.1 alone would find that too. The text is built here without being stored.
    EXPECT_NE(DBManager::BuildUserDataText().find(R"("resetProfitMutil":1.1,)"), std::string::npos);
}

// Saving first writes the working copy back into the list; that step must not change the state, or
// the second text would differ from the first.
TEST_F(DBManagerPersistenceTest, SavingTwiceStoresTheSameText) {
    db_.LoadUserData();
    db_.SaveData();
    std::string first = engine::PlayerPrefs::GetString("UserData");
    std::string firstBuff = engine::PlayerPrefs::GetString("BuffData");
    db_.SaveData();
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"), first);
    EXPECT_EQ(engine::PlayerPrefs::GetString("BuffData"), firstBuff);
}

TEST_F(DBManagerPersistenceTest, OldDocumentWithMissingMembersTakesTheDefaults) {
    // Must exist before the document is loaded, since the messages of that load are what is
    // checked below.
    engine::LogCapture capture;
    // The multiplier is stored here as the whole number 250, while the game itself writes 250.0;
    // both forms are accepted.
    LoadDocument(R"({"currentMoney":"5000","resetProfitMutil":250,"gameCityData":[
        {"currentCity":"Map0","UnLock":true,"currentProfitLevel":4,
         "contenPlaneLevelArray0":{"contentPlaneLevelItem0":2,"contentPlaneLevelItem1":1,"contentPlaneLevelItem2":0},
         "ContenPlaneStaiontisUnLock0":true},
        {"currentCity":"Map1","currentSpeedLevel":3,
         "contenPlaneLevelArray1":{"contentPlaneLevelItem0":1,"contentPlaneLevelItem2":2}}]})");
    EXPECT_FALSE(GameDataUtils::isFirstRegister);
    // Lifetime earnings absent: the money just loaded; the rest absent: the new-game values.
    ExpectUser({.currentMoney = "5000", .timeLifeEarnMoney = "5000", .resetProfitMutil = 250.0f});
    EXPECT_FLOAT_EQ(GameDataUtils::_userData.resetProfitMutil / 100.0f, 2.5f);

    ASSERT_EQ(Cities().size(), 3u);
    const GameCityData& first = Cities()[0];
    EXPECT_EQ(first.currentProfitLevel, 4);
    EXPECT_EQ(first.currentSpeedLevel, 1);
    EXPECT_EQ(first.currentStationLevel, 1);
    EXPECT_EQ(Counters(first, 0), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_TRUE(TowerOpen(first, 0));
    EXPECT_EQ(Counters(first, 1), (std::vector<std::int32_t>{0, 0, 0}));  // absent tower 1: new-game counters
    EXPECT_FALSE(TowerOpen(first, 1));
    // The second object has no lock state: it takes the previous object's. (One without a name
    // would take the previous name too, and so repeat that city: see UserDataRangeTest.)
    const GameCityData& second = Cities()[1];
    EXPECT_EQ(second.currentCity, "Map1");
    EXPECT_TRUE(second.UnLock);
    EXPECT_EQ(second.currentSpeedLevel, 3);
    EXPECT_EQ(Counters(second, 0), (std::vector<std::int32_t>{1, 0, 0}));  // absent tower 0: 1, 0, 0
    // Unlike a city missing altogether, whose first tower starts open, a city that is present
    // without this member has its first tower closed, although its counters still default to 1, 0,
    // 0.
    EXPECT_FALSE(TowerOpen(second, 0));                                   // absent lock state: false
    // Two members: items 0 and 1 are read; item 1 is absent and reads 0 (then padded to three).
    EXPECT_EQ(Counters(second, 1), (std::vector<std::int32_t>{1, 0, 0}));
    // The third city was missing from the document: a new-game record.
    ExpectNewGameCity(2);
    EXPECT_TRUE(capture.Contains("UserData holds 2 of the 3 cities"));
    // Nothing was damaged: nothing kept aside, no error.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData_broken_1"));
    // Missing members and cities are normal for an old save. They may be logged, as the city count
    // above is, but not as an error.
    for (const auto& e : capture.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(DBManagerPersistenceTest, DocumentWithoutCitiesGetsEveryCityNew) {
    LoadDocument(R"({"currentMoney":"7","currentUserLevel":3})");
    // A level other than the default of 1 shows that the document was really read and that only
    // the cities were made new.
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 3);
    ASSERT_EQ(Cities().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) ExpectNewGameCity(i);
    EXPECT_TRUE(reports_.empty());  // not a new player
}

TEST_F(DBManagerPersistenceTest, DocumentThatIsNoJsonIsKeptAsideAndItsReadablePartKept) {
    // The text breaks off inside the third key, after two complete members, so the test can tell
    // what was read before the break from what fell back to defaults.
    const std::string broken = R"({"currentMoney":"900000","currentUserLevel":12,"gameCityDa)";
    engine::LogCapture capture;
    LoadDocument(broken);
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_1"), broken);
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"), broken);  // not overwritten by loading
    EXPECT_EQ(capture.Count("UserData is damaged (not valid JSON"), 1);
    EXPECT_TRUE(capture.Contains("kept under \"UserData_broken_1\""));
    bool errorLevel = false;
    // One single entry must both have error level and name the kept copy; a lower-level message
    // naming it would not be enough.
    for (const auto& e : capture.Entries()) errorLevel |= e.level == engine::LogLevel::Error && e.text.find("UserData_broken_1") != std::string::npos;
    EXPECT_TRUE(errorLevel);
    // The game goes on with the members read whole before the cut (the rest as in a new game),
    // without counting as a new player.
    EXPECT_FALSE(GameDataUtils::isFirstRegister);
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(GameDataUtils::_userData.currentMoney, 900000);
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 12);
    EXPECT_EQ(GameDataUtils::_userData.currentExp, 0);
    ASSERT_EQ(Cities().size(), 3u);
    ExpectNewGameCity(0);

    // Restarted before the next save: the same text is not kept twice; another broken text is.
    LoadDocument(broken);
    // The text equals the copy already kept under number 1, so no second copy is made. Otherwise
    // each restart before the next save would add another one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData_broken_2"));
    // Valid JSON, but an array where an object is needed, which counts as damage too. Its text
    // differs from the first copy, so it goes under the next number.
    LoadDocument("[1, 2]");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_2"), "[1, 2]");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_1"), broken);
    // The next save replaces "UserData"; the kept copies stay.
    db_.SaveData();
    // The save has put a readable object in place of the damaged text, so the next start finds an
    // ordinary document.
    EXPECT_TRUE(DBManager::isOldUserJobj("UserData"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_1"), broken);
}

TEST_F(DBManagerPersistenceTest, CityListThatBreaksOffKeepsWhatWasReadAndTheDocument) {
    // The entry in the middle is a bare number. Reading stops there, so the well-formed Map2 entry
    // after it is not used: Map2 starts locked at Profit level 1 instead of open at level 9.
    const std::string doc = R"({"currentMoney":"42","gameCityData":[
        {"currentCity":"Map0","UnLock":true,"currentProfitLevel":6},
        17,
        {"currentCity":"Map2","UnLock":true,"currentProfitLevel":9}]})";
    engine::LogCapture capture;
    LoadDocument(doc);
    EXPECT_EQ(GameDataUtils::_userData.currentMoney, 42);
    ASSERT_EQ(Cities().size(), 3u);
    EXPECT_EQ(Cities()[0].currentProfitLevel, 6);
    ExpectNewGameCity(1);
    ExpectNewGameCity(2);  // read no further than the broken entry
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_1"), doc);
    EXPECT_TRUE(capture.Contains("gameCityData entry 1 is not a JSON object; the city list stops there"));
}

TEST_F(DBManagerPersistenceTest, MembersOfTheWrongKindTakeTheirDefaultAndKeepTheDocument) {
    // The second member is a piece of the log message that must name the damaged part of the
    // document.
    struct Case { const char* doc; const char* named; };
    const Case cases[] = {
        {R"({"currentUserLevel":"7","currentMoney":"10"})", "\"currentUserLevel\""},
        {R"({"currentMoney":5000})", "\"currentMoney\" holds 5000"},
        {R"({"currentMoney":"5e3"})", "\"currentMoney\""},
        {R"({"isNewPlayerGuide":1})", "\"isNewPlayerGuide\""},
        {R"({"resetProfitMutil":"250"})", "\"resetProfitMutil\""},
        {R"({"resetProfitMutil":1e300})", "\"resetProfitMutil\""},
        {R"({"gameCityData":{"Map0":{}}})", "\"gameCityData\""},
        {R"({"gameCityData":[{"contenPlaneLevelArray0":{"contentPlaneLevelItem0":"3"}}]})", "contentPlaneLevelItem0"},
        {R"({"gameCityData":[{"contenPlaneLevelArray1":[1,2,3]}]})", "contenPlaneLevelArray1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        // Without emptying the store, the copy kept by the case before would still hold number 1,
        // and this case's text would be kept under number 2 instead.
        engine::PlayerPrefs::DeleteAll();
        ResetState();
        engine::LogCapture capture;
        LoadDocument(c.doc);
        EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_1"), c.doc);
        EXPECT_TRUE(capture.Contains(c.named));
        const auto& u = GameDataUtils::_userData;
        // The same defaults are expected in all cases, whichever member is damaged. Money is left
        // out, since what can be read of it differs from case to case; it is checked after the
        // loop.
        EXPECT_EQ(u.currentUserLevel, 1);
        EXPECT_TRUE(u.isNewPlayerGuide);
        EXPECT_FLOAT_EQ(u.resetProfitMutil, 100.0f);
        ASSERT_EQ(Cities().size(), 3u);
        // However the counters are damaged, even when an array stands where an object belongs,
        // each tower must end up with exactly three, one per plane type.
        for (const auto& city : Cities())
            for (int k = 0; k < 3; ++k) EXPECT_EQ((*city.StationInfoList)[k].contentPlaneLevel->size(), 3u);
    }
    // What could be read is kept.
    engine::PlayerPrefs::DeleteAll();
    ResetState();
    LoadDocument(R"({"currentUserLevel":"7","currentMoney":"10"})");
    EXPECT_EQ(GameDataUtils::_userData.currentMoney, 10);
}

// A stored value the game could never have written is damage: the document is kept aside, that
// value takes its default, the rest is kept. Levels are held to the shipped tables' ends.
TEST_F(DBManagerPersistenceTest, StoredValuesOutOfRangeAreDamageAndTakeTheirDefault) {
    // The real tables are needed here, because the upper ends of the level ranges come from them.
    engine::Resources::SetRoot(AIRPORT_SOURCE_DATA_DIR);
    const auto loadTables = [this] {
        // The loaders run in order and stop at the first that fails. A failed ASSERT leaves only
        // this lambda, so the calling test goes on.
        ASSERT_TRUE(db_.LoadBottomButtonJson() && db_.LoadTopUserLevelUpJson() && db_.LoadProfitMultiData());
    };
    // An undamaged neighbour: its Profit level of 5 must survive whatever is wrong with Map0.
    const std::string map1 = R"({"currentCity":"Map1","UnLock":true,"currentProfitLevel":5})";
    // The two parts are inserted as they are: user members must bring their own trailing comma,
    // while the comma before the Map0 members is added here if there are any. With an empty first
    // part and "currentStationLevel":0 as the second, Map0 reads
    // {"currentCity":"Map0","UnLock":true,"currentStationLevel":0}.
    const auto doc = [&](const std::string& user, const std::string& map0) {
        return R"({"currentMoney":"777",)" + user + R"("gameCityData":[{"currentCity":"Map0","UnLock":true)" +
               (map0.empty() ? "" : "," + map0) + "}," + map1 + "]}";
    };
    struct Case {
        const char* name;
        std::string doc;
        const char* named;
    };
    // Several cases sit just beyond a limit: Profit level 21 where 20 is the end, user level 1501
    // where it is 1500, four planes where three are allowed. The limits in the messages must
    // therefore match the tables exactly.
    const std::vector<Case> cases = {
        {"an Airline level past 21", doc("", R"("currentStationLevel":2147483647)"), "\"currentStationLevel\" holds 2147483647, outside 1 to 21"},
        {"an Airline level of 0", doc("", R"("currentStationLevel":0)"), "\"currentStationLevel\" holds 0, outside 1 to 21"},
        {"a Profit level past its table", doc("", R"("currentProfitLevel":21)"), "\"currentProfitLevel\" holds 21, outside 1 to 20"},
        {"a Speed level below 1", doc("", R"("currentSpeedLevel":-3)"), "\"currentSpeedLevel\" holds -3, outside 1 to 20"},
        {"a user level past the level table", doc(R"("currentUserLevel":1501,)", ""), "\"currentUserLevel\" holds 1501, outside 1 to 1500"},
        {"a user level of 0", doc(R"("currentUserLevel":0,)", ""), "\"currentUserLevel\" holds 0, outside 1 to 1500"},
        {"negative lifetime earnings", doc(R"("timeLifeEarnMoney":"-1",)", ""), "\"timeLifeEarnMoney\" holds \"-1\", below 0"},
        {"negative experience", doc(R"("currentExp":"-50",)", ""), "\"currentExp\" holds \"-50\", below 0"},
        {"a multiplier of 0", doc(R"("resetProfitMutil":0,)", ""), "\"resetProfitMutil\" holds 0, not a JSON number above 0"},
        {"a negative reset count", doc(R"("resetTimes":-2,)", ""), "\"resetTimes\" holds -2, outside 0 and up"},
        {"four planes of one type", doc("", R"("contenPlaneLevelArray0":{"contentPlaneLevelItem0":4})"),
         "\"contentPlaneLevelItem0\" holds 4, outside 0 to 3"},
        {"a million planes of one type", doc("", R"("contenPlaneLevelArray0":{"contentPlaneLevelItem0":1000000})"),
         "\"contentPlaneLevelItem0\" holds 1000000, outside 0 to 3"},
        {"more counters than plane types", doc("", R"("contenPlaneLevelArray0":{"contentPlaneLevelItem0":1,"contentPlaneLevelItem1":0,"contentPlaneLevelItem2":0,"contentPlaneLevelItem3":2})"),
         "holds 4 counters, one per plane type is 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        ResetState();
        // Has to follow the reset, which puts the holders back to their initial values, and come
        // before the load, which checks the levels against the tables.
        loadTables();
        engine::LogCapture capture;
        LoadDocument(c.doc);
        EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_1"), c.doc);
        EXPECT_TRUE(capture.Contains(c.named));
        const auto& u = GameDataUtils::_userData;
        EXPECT_EQ(u.currentMoney, 777) << "what was in range is kept";
        EXPECT_EQ(u.currentUserLevel, 1);
        // Lifetime earnings fall back to the money just loaded, not to 0. That holds where the
        // member is absent and also where it is stored as "-1", so 777 is right for each case.
        EXPECT_EQ(u.timeLifeEarnMoney, 777);
        EXPECT_EQ(u.currentExp, 0);
        EXPECT_FLOAT_EQ(u.resetProfitMutil, 100.0f);
        EXPECT_EQ(u.resetTimes, 0);
        ASSERT_EQ(Cities().size(), GameDataUtils::_cityNameDataList->size());
        const GameCityData& first = Cities()[0];
        EXPECT_EQ(first.currentStationLevel, 1);
        EXPECT_EQ(first.currentProfitLevel, 1);
        EXPECT_EQ(first.currentSpeedLevel, 1);
        ASSERT_EQ(Counters(first, 0).size(), 3u);
        // The first counter differs between the cases but may be at most the one plane of a new
        // game; the stored 4 or 1000000 must not come through.
        EXPECT_LE(Counters(first, 0)[0], 1);
        EXPECT_EQ(Cities()[1].currentProfitLevel, 5);
    }
    // The highest levels the tables hold are in range.
    engine::PlayerPrefs::DeleteAll();
    ResetState();
    loadTables();
    LoadDocument(doc(R"("currentUserLevel":100,)", R"("currentStationLevel":21,"currentProfitLevel":20,"currentSpeedLevel":20,
        "contenPlaneLevelArray0":{"contentPlaneLevelItem0":3,"contentPlaneLevelItem1":3,"contentPlaneLevelItem2":3})"));
    // No copy kept aside means that no value was taken for damage, so the upper ends themselves
    // belong to the ranges.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData_broken_1"));
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 100);
    EXPECT_EQ(Cities()[0].currentStationLevel, 21);
    EXPECT_EQ(Counters(Cities()[0], 0), (std::vector<std::int32_t>{3, 3, 3}));
}

// The city list holds each city of the game once, in the game's order: an entry naming a city the
// game does not have, or one named before, is damage and left out; a missing city starts new.
TEST_F(DBManagerPersistenceTest, StoredCitiesAreTheGamesOwnOnceEach) {
    struct Case {
        const char* name;
        // Only the entries of the list, without the brackets; the loop below wraps them into a
        // document.
        std::string cities;
        const char* named;
        std::vector<int> profitLevels;  ///< of Map0, Map1, Map2 after loading (1: a new-game city)
    };
    std::string many;
    // Builds entries Map0 to Map101 with Profit level 2, a comma before each but the first. The
    // three real cities come first and keep their level 2; the other 99 names are unknown to the
    // game.
    for (int i = 0; i < 102; ++i) many += (i ? "," : "") + std::string(R"({"currentCity":"Map)") + std::to_string(i) + R"(","currentProfitLevel":2})";
    const std::vector<Case> cases = {
        {"an unknown name", R"({"currentCity":"Map0","currentProfitLevel":3},{"currentCity":"Atlantis","currentProfitLevel":9})",
         "gameCityData entry 1 names the city \"Atlantis\", which the game does not have", {3, 1, 1}},
        {"a city twice", R"({"currentCity":"Map0","currentProfitLevel":3},{"currentCity":"Map0","currentProfitLevel":9})",
         "gameCityData entry 1 names the city \"Map0\" a second time", {3, 1, 1}},
        {"a nameless entry repeats the one before", R"({"currentCity":"Map0","currentProfitLevel":3},{"currentProfitLevel":9})",
         "gameCityData entry 1 names the city \"Map0\" a second time", {3, 1, 1}},
        {"102 cities", many, "\"gameCityData\" holds 102 cities; the game has 3", {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        ResetState();
        engine::LogCapture capture;
        const std::string text = R"({"currentMoney":"9","gameCityData":[)" + c.cities + "]}";
        LoadDocument(text);
        EXPECT_EQ(engine::PlayerPrefs::GetString("UserData_broken_1"), text);
        EXPECT_TRUE(capture.Contains(c.named));
        ASSERT_EQ(Cities().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Cities()[i].currentCity, "Map" + std::to_string(i));
            // The first entry for a city wins: Map0 stays at 3 though a later entry holds 9, and
            // the 9 of an unknown city does not turn up in any other.
            EXPECT_EQ(Cities()[i].currentProfitLevel, c.profitLevels[i]) << i;
        }
    }
    // Cities out of order, with one missing, take the game's order and the missing one starts new.
    engine::PlayerPrefs::DeleteAll();
    ResetState();
    LoadDocument(R"({"gameCityData":[{"currentCity":"Map2","currentProfitLevel":4},{"currentCity":"Map0","UnLock":true,"currentProfitLevel":6}]})");
    // A different order and a missing city are no damage, so no copy is kept.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserData_broken_1"));
    ASSERT_EQ(Cities().size(), 3u);
    EXPECT_EQ(Cities()[0].currentProfitLevel, 6);
    ExpectNewGameCity(1);
    EXPECT_EQ(Cities()[2].currentCity, "Map2");
    EXPECT_EQ(Cities()[2].currentProfitLevel, 4);
}

TEST_F(DBManagerPersistenceTest, Boosts) {
    // Filled beforehand, so the zeros below prove that loading clears old boosts instead of
    // leaving them alone when there is no document.
    GameDataUtils::doubleBuff_All = BuffData{"Map0", 5, 6, 7};
    db_.LoadBuffData();  // no document: nothing runs
    EXPECT_EQ(GameDataUtils::doubleBuff_All.buffRemainTime, 0);
    EXPECT_EQ(GameDataUtils::doubleBuff_All.currentCity, "");
    EXPECT_EQ(GameDataUtils::doubleBuff_All.buffMutil, 0);

    // Set for the same reason: the next document has no pause member, and the pause must become 0
    // rather than stay at 50.
    GameDataUtils::doubleVideoPause = 50;
    engine::PlayerPrefs::SetString("BuffData", R"({"Speed_BuffRemainTime":77})");
    db_.LoadBuffData();
    EXPECT_EQ(GameDataUtils::doubleBuff_All.buffRemainTime, 0);
    EXPECT_EQ(GameDataUtils::speedBuff_All.buffRemainTime, 77);
    EXPECT_EQ(GameDataUtils::specialBuff_All.buffRemainTime, 0);
    EXPECT_EQ(GameDataUtils::doubleVideoPause, 0) << "a save from before the video pauses has none";

    engine::PlayerPrefs::SetString("BuffData", R"({"Double_VideoPause":200,"Offer_VideoPause":40})");
    db_.LoadBuffData();
    EXPECT_EQ(GameDataUtils::doubleVideoPause, 200);
    EXPECT_EQ(GameDataUtils::offerVideoPause, 40);

    engine::LogCapture capture;
    // A pause longer than the game ever starts would lock the video for good: none, and the document kept.
    engine::PlayerPrefs::SetString("BuffData", R"({"Double_VideoPause":99999999,"Offer_VideoPause":-5})");
    db_.LoadBuffData();
    EXPECT_EQ(GameDataUtils::doubleVideoPause, 0);
    EXPECT_EQ(GameDataUtils::offerVideoPause, 0);
    EXPECT_TRUE(capture.Contains("BuffData is damaged"));
    // Two bad values in one document still make one copy, holding the text as it was stored.
    EXPECT_EQ(engine::PlayerPrefs::GetString("BuffData_broken_1"), R"({"Double_VideoPause":99999999,"Offer_VideoPause":-5})");

    engine::PlayerPrefs::SetString("BuffData", R"({"Speed_BuffRemainTime":)");
    db_.LoadBuffData();
    EXPECT_EQ(GameDataUtils::speedBuff_All.buffRemainTime, 0);
    // This text differs from the first kept one, so it gets number 2. Copies of "BuffData" are
    // numbered under their own key, apart from those of "UserData".
    EXPECT_EQ(engine::PlayerPrefs::GetString("BuffData_broken_2"), R"({"Speed_BuffRemainTime":)");
}

TEST_F(DBManagerPersistenceTest, UpdateMineDataWritesBackOnlyTheCurrentCity) {
    db_.LoadUserData();
    GameCityData copy = Cities()[1];
    copy.currentProfitLevel = 12;
    EXPECT_EQ(Cities()[1].currentProfitLevel, 1);  // a copy until written back
    GameDataUtils::_currentGameCityData = copy;
    db_.UpdateMineData();
    // The copy still carries currentCityIndex 0, yet the second entry changed, so the city is not
    // found through that index.
    EXPECT_EQ(Cities()[1].currentProfitLevel, 12);
    EXPECT_EQ(Cities()[0].currentProfitLevel, 1);
    EXPECT_EQ(Cities()[2].currentProfitLevel, 1);
    // A working copy naming no city of the list changes nothing.
    GameDataUtils::_currentGameCityData = GameCityData{};
    db_.UpdateMineData();
    EXPECT_EQ(Cities()[1].currentProfitLevel, 12);
    EXPECT_EQ(Cities()[1].currentCity, "Map1");
}

TEST_F(DBManagerPersistenceTest, NothingIsSavedBeforeThePlayerStateWasLoaded) {
    // A loading that stopped before the player state must not overwrite the real save on quit.
    engine::PlayerPrefs::SetString("UserData", R"({"currentMoney":"777"})");
    engine::PlayerPrefs::SetString("BuffData", R"({"Double_BuffRemainTime":9})");
    // No load was done on purpose. Both ways to save, the direct call and the quit, must leave the
    // two stored texts exactly as they were.
    db_.SaveData();
    db_.OnApplicationQuit();
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"), R"({"currentMoney":"777"})");
    EXPECT_EQ(engine::PlayerPrefs::GetString("BuffData"), R"({"Double_BuffRemainTime":9})");
}

TEST_F(DBManagerPersistenceTest, QuitSavesTheProgress) {
    db_.LoadUserData();
    GameDataUtils::_userData.currentMoney = 31;
    db_.OnApplicationQuit();
    auto doc = DBManager::isOldUserJobj("UserData");
    ASSERT_TRUE(doc);
    // Money is stored as text, so the comparison is with "31" and not with the number 31.
    EXPECT_EQ((*doc)["currentMoney"], "31");
}

TEST_F(DBManagerPersistenceTest, InvestmentResetKeepsLifetimeProgress) {
    db_.LoadUserData();
    SavedUser played{.currentMoney = "5000", .timeLifeEarnMoney = "123456789", .resetProfitMutil = 150.0f, .resetTimes = 1,
                     .isAlreadShowInvest = true, .currentUserLevel = 22, .currentExp = "800", .isNewPlayerGuide = false,
                     .guideIndex = 9, .isFirstMonster = false};
    PutUser(played);
    (*GameDataUtils::_gameCityDataList)[1].UnLock = true;
    db_.SaveData();
    // Taken before the reset, to show at the end that the reset itself leaves the store alone.
    std::string before = engine::PlayerPrefs::GetString("UserData");

    // The game object first makes the city list new and empty.
    GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>();
    db_.ClearPlayerDataByReset();
    // Money, level and experience start again; the rest is lifetime progress and stays.
    SavedUser after = played;
    // With the values above, money goes from 5000 to 0, level from 22 to 1 and experience from 800
    // to 0, while lifetime earnings of 123456789, the multiplier of 150 and the guide step stay.
    after.currentMoney = "0";
    after.currentUserLevel = 1;
    after.currentExp = "0";
    ExpectUser(after);
    ASSERT_EQ(Cities().size(), 3u);
    // The reset fills the empty list again from the city names; Map1, opened before, is locked
    // again.
    for (std::size_t i = 0; i < 3; ++i) ExpectNewGameCity(i);
    // Until the next save the store still holds the progress from before the reset.
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"), before);  // nothing saved by the reset
}

TEST_F(DBManagerPersistenceTest, StoredDocumentAsObject) {
    EXPECT_FALSE(DBManager::isOldUserJobj("UserData"));
    engine::PlayerPrefs::SetString("UserData", "not json");
    // Unreadable text gives the same false result as a missing key and throws nothing, so the
    // result alone does not tell the two apart.
    EXPECT_FALSE(DBManager::isOldUserJobj("UserData"));
    engine::PlayerPrefs::SetString("UserData", R"({"a":1})");
    auto doc = DBManager::isOldUserJobj("UserData");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["a"], 1);
}

}  // namespace
