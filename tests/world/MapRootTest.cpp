// The map root: registering the cities, the start city, switching cities, the investment reset, and
// the main screen's questions (next level-up row, bottom-bar prices, maxima).
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "common/CEventMonitor.h"
#include "common/ListenerDel.h"
#include "engine/Log.h"
#include "world/CameraController.h"

namespace {

using worldtest::WorldFixture;

// Checks how the map root chooses, switches, resets and prices cities. The static city list holds
// the stored records and _currentGameCityData is the working copy of the city on screen: a switch
// writes the copy back to its record before the next one is loaded. The root's lastGameCityData is
// separate and stays with the furthest open city. Records that should decide the start city must
// be edited before StartGame, while changes to the working copy come after it.
class MapRootTest : public WorldFixture {
protected:
    static GameCityData& Record(int i) { return (*GameDataUtils::_gameCityDataList)[static_cast<std::size_t>(i)]; }
    float CameraY() const { return engine::GameObject::Find("Main Camera")->transform()->position().y; }
    float CityY(const std::string& name) const { return City(name)->transform()->position().y; }
};

TEST_F(MapRootTest, TheStartCityIsTheLastOpenOneOfTheUnbrokenRunFromTheFirst) {
    struct Case { bool open1, open2; int current; };
    // With Map1 shut, an open Map2 does not count: {false, true} still starts in Map0.
    for (Case c : {Case{false, false, 0}, {true, false, 1}, {false, true, 0}, {true, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.open1 << c.open2);
        // The framework runs this pair once around the whole test, so each round calls it by hand
        // to get a fresh world.
        TearDown();
        SetUp();
        // Opens cities from the first one on. Map2 is added here only when Map1 is open too:
        // {true, true} gives 3, {false, true} gives 1.
        UnlockCities(1 + (c.open1 ? 1 : 0) + (c.open1 && c.open2 ? 1 : 0));
        // Opens Map2 behind a locked Map1, a gap that UnlockCities cannot make.
        if (!c.open1 && c.open2) Record(2).UnLock = true;
        StartGame();
        const std::string name = "Map" + std::to_string(c.current);
        EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCity, name);
        EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCityIndex, c.current);
        EXPECT_EQ(root->lastGameCityData.currentCity, name);
        EXPECT_EQ(root->lastGameCityData.currentCityIndex, c.current);
        EXPECT_FLOAT_EQ(CameraY(), CityY(name) + 1.0f) << "the camera is placed on the start city";
        EXPECT_EQ(City(name)->_currentPlanePath, (*GameDataUtils::_planePathVec2)[name]);
        for (const auto& row : *GameDataUtils::_currentplaneIncreaseData) EXPECT_EQ(row.Map, name);
        EXPECT_EQ(GameDataUtils::_currentplaneIncreaseData->size(), 9u);
        // 21 rows are the Airline levels of one city, seven for each of its three towers.
        EXPECT_EQ(GameDataUtils::_currentDeblockAirlineData->size(), 21u);
        // planeType holds a value only once a city has been built, so it tells built cities from
        // those merely registered.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(City("Map" + std::to_string(i))->planeType.has_value(), i == c.current) << "only the start city is built";
    }
}

TEST_F(MapRootTest, EachCityObjectIsRegisteredUnderTheCityNameOfItsPosition) {
    StartGame();
    ASSERT_EQ(root->_planeController.size(), 7u);
    const auto& children = root->transform()->children();
    for (int i = 0; i < 7; ++i) {
        const std::string name = (*GameDataUtils::_cityNameDataList)[static_cast<std::size_t>(i)];
        // Child i of the root must carry the i-th name of the list, so reordering the scene's
        // children would give cities the wrong data.
        EXPECT_EQ(root->_planeController.at(name)->transform(), children[static_cast<std::size_t>(i)]);
        EXPECT_EQ(City(name)->CityName(), name);
    }
    EXPECT_LT(CityY("Map0"), CityY("Map1"));
    for (int i = 1; i < 7; ++i)
        EXPECT_LT(CityY("Map" + std::to_string(i - 1)), CityY("Map" + std::to_string(i))) << "a column, the first city lowest";
    // Capturing starts before the call, so that its message is counted.
    engine::LogCapture log;
    // An unknown name gives null and one log line, so callers have to be ready for null.
    EXPECT_EQ(root->ControllerOf("Map9"), nullptr);
    EXPECT_EQ(log.Count("no city controller for Map9"), 1);
    EXPECT_NE(root->monsterHpSlider, nullptr);
    EXPECT_NE(root->fingerTipToNextMapAnimation, nullptr);
}

TEST_F(MapRootTest, ACitySwitchMakesTheCityCurrentAndKeepsTheCityLeft) {
    UnlockCities(2);
    // Written before the start, so it reaches the working copy of Map1 and must still be 4 after
    // leaving and coming back.
    Record(1).currentProfitLevel = 4;
    StartGame();
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map1");
    Run(0.1f);
    // This changes the working copy alone. The record learns of it when the city is left.
    GameDataUtils::_currentGameCityData.currentSpeedLevel = 7;  // an upgrade in the city on screen
    // A spent counter, so that the reset by the switch can be seen.
    GameDataUtils::soundCount = 5;
    int raised = 0;
    auto listener = ListenerDel<CEventObj>::Make(this, 3, [&](const std::string&, CEventObj*) { ++raised; });
    CEventMonitor<CEventObj>::AddEventListener("UpdateBottomPanelInfo", listener);

    root->OpenCityStation("Map0");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameDataUtils::soundCount, 0);
    EXPECT_EQ(Record(1).currentSpeedLevel, 7) << "the city left is written back first";
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map0");
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCityIndex, 0);
    EXPECT_EQ(root->lastGameCityData.currentCity, "Map1") << "the furthest city stays the events' city";
    for (const auto& row : *GameDataUtils::_currentDeblockAirlineData) EXPECT_EQ(row.Map, "Map0");
    EXPECT_TRUE(City("Map0")->planeType.has_value()) << "built on its first visit";
    Run(0.1f);
    // Remembers the plane while its city is off screen. Finding the same pointer after the return
    // proves that the city was kept and not rebuilt.
    PlaneItem* kept = Planes("Map1", 0).at(0);

    root->OpenCityStation("Map1");
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentSpeedLevel, 7);
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentProfitLevel, 4);
    ASSERT_EQ(Planes("Map1", 0).size(), 1u) << "not built again";
    EXPECT_EQ(Planes("Map1", 0)[0], kept);

    engine::LogCapture log;
    root->OpenCityStation("Nowhere");
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map1") << "an unknown name keeps the current city";
    // Map0, Map1 and the unknown name make three: the event is raised even when the city does not
    // change.
    EXPECT_EQ(raised, 3);
    CEventMonitor<CEventObj>::RemoveEventListener("UpdateBottomPanelInfo", listener);
}

TEST_F(MapRootTest, TheInvestmentResetRebuildsTheFirstCityAndLocksTheOthers) {
    UnlockCities(2);
    Record(1).currentProfitLevel = 9;
    // A value other than the default, so that keeping it can be told from starting over.
    GameDataUtils::_userData.resetTimes = 1;
    GameDataUtils::_userData.currentMoney = BigInteger(5000);
    GameDataUtils::_userData.currentUserLevel = 21;
    StartGame();
    Run(1.0f);
    // The game starts in Map1, so this visit builds Map0 too and leaves one plane out in each city
    // before the reset.
    root->OpenCityStation("Map0");
    Run(1.0f);
    const std::size_t idle = Idle("PlaneItem");
    // A copy taken before the reset, since the user data itself is about to be rewritten.
    const BigInteger lifetime = GameDataUtils::_userData.timeLifeEarnMoney;

    gc->ClearPlayerData();
    EXPECT_EQ(Idle("PlaneItem"), idle + 2 - 1) << "both planes back, one taken by the rebuilt first city";
    const UserCurrentData& user = GameDataUtils::_userData;
    EXPECT_EQ(user.currentMoney, BigInteger(0));
    EXPECT_EQ(user.currentUserLevel, 1);
    EXPECT_EQ(user.resetTimes, 1) << "kept";
    EXPECT_EQ(user.timeLifeEarnMoney, lifetime) << "kept";
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map0");
    EXPECT_TRUE(Record(0).UnLock);
    EXPECT_FALSE(Record(1).UnLock);
    EXPECT_EQ(Record(1).currentProfitLevel, 1);
    EXPECT_FALSE(City("Map1")->planeType.has_value());
    ASSERT_TRUE(City("Map0")->planeType.has_value());
    EXPECT_EQ(Planes("Map0", 0).size(), 1u);
    EXPECT_FALSE(Planes("Map0", 0)[0]->isReset) << "a plane of the new build";
    EXPECT_EQ(City("Map0")->currentStationInWorld.size(), 1u);
    // The player is back at level 1, so the next row to reach is that of level 2.
    EXPECT_EQ(GameDataUtils::_currentLevelUpData.Lv, 2);
}

TEST_F(MapRootTest, TheNextLevelUpRowFollowsTheRowOfTheCurrentLevel) {
    StartGame();
    const auto& rows = *GameDataUtils::_userLevelUpOriginData;
    GameDataUtils::_userData.currentUserLevel = 7;
    root->UpdateTopPanelInfo_UIMain();
    EXPECT_EQ(GameDataUtils::_currentLevelUpData.Lv, 8);
    // Rows count from zero and levels from one, so rows[7] is the row of level 8.
    EXPECT_EQ(GameDataUtils::_currentLevelUpData.Exp, rows[7].Exp);
    // With one row per level, the number of rows is also the last level, and there is no row after
    // it.
    GameDataUtils::_userData.currentUserLevel = static_cast<int>(rows.size());
    EXPECT_TRUE(root->IsMaxLevel());
    root->UpdateTopPanelInfo_UIMain();
    EXPECT_EQ(GameDataUtils::_currentLevelUpData.Lv, 8) << "at the last level it stays";
    // One below the last level still has a next row, so the limit must not be reached early.
    GameDataUtils::_userData.currentUserLevel = static_cast<int>(rows.size()) - 1;
    EXPECT_FALSE(root->IsMaxLevel());
}

TEST_F(MapRootTest, BottomBarPricesAreTheNextLevelsRowAndMinusOneAtTheMaximum) {
    StartGame();
    const auto& rows = *GameDataUtils::_gameBottomOriginCityDataList;
    // Looks up the expected price by city and level instead of by position. A missing row is
    // reported as a failure and an empty row is returned, so the remaining checks still run.
    auto row = [&](const std::string& map, int lv) {
        for (const auto& r : rows)
            if (r.Map == map && r.Lv == lv) return r;
        ADD_FAILURE() << map << " " << lv;
        return GameOriginData{};
    };
    struct Case { const char* city; int profit, speed, airline; };
    // The values lie on both sides of the limits, 20 for profit and speed and 21 for airline. At
    // 19/20/20 profit takes row 20, speed has no price and airline takes row 21. 25/30/40 shows
    // that levels past the limit are treated as the maximum.
    for (Case c : {Case{"Map0", 1, 1, 1}, {"Map0", 5, 9, 13}, {"Map1", 19, 20, 20}, {"Map2", 20, 2, 21}, {"Map1", 25, 30, 40}}) {
        SCOPED_TRACE(testing::Message() << c.city << " " << c.profit << "/" << c.speed << "/" << c.airline);
        // A reference to the working copy, so the levels take effect at once without a real city
        // switch.
        GameCityData& city = GameDataUtils::_currentGameCityData;
        city.currentCity = c.city;
        city.currentProfitLevel = c.profit;
        city.currentSpeedLevel = c.speed;
        city.currentStationLevel = c.airline;
        const auto costs = root->UpdateBottomPanelInfo_UIMain();
        // The condition is tested first, so row is not asked for level 21 of profit, where the
        // price must be -1.
        EXPECT_EQ(costs[0], c.profit >= 20 ? BigInteger(-1) : row(c.city, c.profit + 1).Cost_Price);
        EXPECT_EQ(costs[1], c.speed >= 20 ? BigInteger(-1) : row(c.city, c.speed + 1).Cost_Speed);
        EXPECT_EQ(costs[2], c.airline >= 21 ? BigInteger(-1) : row(c.city, c.airline + 1).Cost_Airline);
        EXPECT_EQ(root->IsMaxBottomButton(0), c.profit >= 20);
        EXPECT_EQ(root->IsMaxBottomButton(1), c.speed >= 20);
        EXPECT_EQ(root->IsMaxBottomButton(2), c.airline >= 21);
        // There are buttons 0 to 2. An index beyond them answers false.
        EXPECT_FALSE(root->IsMaxBottomButton(3));
    }
}

TEST_F(MapRootTest, APriceOfMinusOneInTheTableIsNoPrice) {
    // The table is changed before the game starts. Level 3 is the row that the speed level 2 set
    // below asks for.
    for (auto& r : *GameDataUtils::_gameBottomOriginCityDataList)
        if (r.Map == "Map0" && r.Lv == 3) r.Cost_Speed = BigInteger(-1);
    StartGame();
    GameDataUtils::_currentGameCityData.currentSpeedLevel = 2;
    // Level 2 is far from the limit of 20, so this -1 comes from the table and not from the
    // maximum.
    EXPECT_EQ(root->UpdateBottomPanelInfo_UIMain()[1], BigInteger(-1));
}

}  // namespace
