// A plane of a city two away from the one on screen flies on invisibly, earns by its own rule and
// loops its line; back within one city of the screen it shows again where it got to.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"
#include "engine/Log.h"

namespace {

using worldtest::WorldFixture;

// The plane flies a straight line of 40 points that starts at x 0, with stations at points 3 and
// 30. Profit level 3, Speed level 5 and a reset multiplier of 150 (x 1.5) are chosen so that the
// two earning rules give different sums: 45000 while the city is two away, 105000 while it is a
// neighbour. Each test begins with this one plane in the air.
class FarCityTest : public WorldFixture {
protected:
    void SetUp() override {
        // The base fixture goes first; the tables, line and record below must then be in place
        // before StartGame builds the city from them.
        WorldFixture::SetUp();
        (*GameDataUtils::profitMultiList)[2] = ProfitMultiData{3, 3, 5, 7};
        GameDataUtils::_userData.resetProfitMutil = 150.0f;
        UseLines("Map0", 0, {StraightLine("Map0", "0", {0.0f, 0.0f}, 40, {3, 30})});
        Record(0).currentProfitLevel = 3;
        Record(0).currentSpeedLevel = 5;
        StartGame();
        plane = Planes("Map0", 0).at(0);
        // The tests read the plane's position straight away, so it has to be flying by now and not
        // still waiting for take-off.
        ASSERT_TRUE(RunUntil([&] { return plane->isFlying; }, 1.0f));
    }
    BigInteger Money() const { return GameDataUtils::_userData.currentMoney; }
    PlaneItem* plane = nullptr;
};

TEST_F(FarCityTest, WhileACityTwoAwayIsCurrentThePlaneFliesInvisiblyAndEarnsByItsOwnRule) {
    root->OpenCityStation("Map2");
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCityIndex, 2);
    Frames(2);  // at least one physics step
    EXPECT_FALSE(plane->inTheCurrentCity);
    // Taken after the switch has had its two frames, so any later difference would come from the
    // invisible flight itself.
    const engine::Vector3 shown = plane->transform()->localPosition();
    const float x0 = plane->playPosition.x;
    ASSERT_LT(x0, 0.5f) << "station point 3 (x 0.6) is still ahead";
    engine::LogCapture log;
    const BigInteger before = Money();
    Run(1.0f);
    // One second is 50 physics steps of 0.014, so 0.7 in x. From a start below 0.5 that passes
    // point 3 at 0.6 and stays far short of point 30, which is why exactly one payment is
    // expected.
    EXPECT_NEAR(plane->playPosition.x - x0, 50 * (0.01f + 4 * 0.001f), 1e-3f) << "(base + 0.001 a Speed level) per step";
    EXPECT_EQ(plane->transform()->localPosition(), shown) << "the object stays where it was";
    // Station point 3 passed: 10000 x Profit level 3 x Double 1, then x 1.5 by the investment factor.
    EXPECT_EQ(Money() - before, BigInteger(45000));
    // The plane's own figure is the sum before the investment factor: 30000 here, 45000 in the
    // wallet.
    EXPECT_EQ(plane->profit, BigInteger(30000));
    EXPECT_EQ(log.Count("cash_"), 0) << "no sound";
    Run(0.3f);
    EXPECT_EQ(City("Map0")->transform()->Find("MoneyParent")->childCount(), 0) << "no money shown";

    root->doubleMutil = 2;
    const BigInteger second = Money();
    // The next payment comes at point 30, several seconds further on: 10000 x 3 x 2 x 1.5 = 90000.
    ASSERT_TRUE(RunUntil([&] { return Money() > second; }, 20.0f));
    EXPECT_EQ(Money() - second, BigInteger(90000)) << "Double counts twice here too";
}

TEST_F(FarCityTest, AnInvisiblePlaneKeepsItsLineAndStartsItAgainAfterASecond) {
    root->OpenCityStation("Map2");
    PlaneController* city = City("Map0");
    const std::string line = plane->LineName;
    ASSERT_TRUE(RunUntil([&] { return !plane->isFlying; }, 20.0f)) << "the end of the line";
    EXPECT_EQ(plane->currentPathIndex, 0);
    const auto& flying = *(*city->flyingLineNameList)[0];
    EXPECT_NE(std::find(flying.begin(), flying.end(), line), flying.end()) << "the line is not given back";
    // The two runs bracket the one-second wait: still down after 0.9 s, flying again by 1.1 s.
    Run(0.9f);
    EXPECT_FALSE(plane->isFlying);
    Run(0.2f);
    EXPECT_TRUE(plane->isFlying) << "after one second";
    EXPECT_EQ(plane->LineName, line) << "the same line again";
    EXPECT_GE(plane->currentPathIndex, 1);
    // At 0.7 a second, the tenth of a second or so since take-off leaves the plane well below 0.3,
    // so it cannot have gone on from the end of the line.
    EXPECT_LT(plane->playPosition.x, 0.3f) << "from its first point";
}

TEST_F(FarCityTest, ANeighbourCitysPlaneFliesVisiblyFromWhereItGotTo) {
    root->OpenCityStation("Map2");
    Run(2.0f);
    root->OpenCityStation("Map1");
    // Copied before any frame runs, so this is the point the invisible flight reached.
    const engine::Vector2 reached = plane->playPosition;
    Frames(2);
    EXPECT_TRUE(plane->inTheCurrentCity);
    EXPECT_NEAR(plane->transform()->localPosition().x, reached.x + 0.018f, 0.02f) << "shown where it got to, moving again";

    engine::LogCapture log;
    const BigInteger before = Money();
    // Point 3 was passed during the two invisible seconds, so this payment is the one at point 30,
    // earned under the visible rule.
    ASSERT_TRUE(RunUntil([&] { return Money() > before; }, 20.0f));
    EXPECT_EQ(Money() - before, BigInteger(105000)) << "the visible rule: 10000 x PowerDataMap0 7, x 1.5";
    EXPECT_EQ(log.Count("cash_"), 0) << "only the city on screen rings";
    Run(0.3f);
    EXPECT_EQ(City("Map0")->transform()->Find("MoneyParent")->childCount(), 0) << "and only it shows money";
}

}  // namespace
