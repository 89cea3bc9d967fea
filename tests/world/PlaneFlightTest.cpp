// A new game on the real scene and templates: city 0 is built with one plane that takes a free line,
// grows in, flies, earns at each station point and takes a new line at the end of its line.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace {

using worldtest::WorldFixture;

// A null list counts as not holding the name, so a missing list gives false instead of a crash.
bool Has(const SharedList<std::string>& list, const std::string& name) {
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

// Where a test needs its own lines, open cities or levels, it sets them before StartGame, because
// the city is built and the plane takes its line during that call. Time then moves on only through
// Run and RunUntil, so the checks between two runs see one fixed moment.
class PlaneFlightTest : public WorldFixture {
protected:
    // The base set-up has to come first, since the lines after it write into the profit table and
    // the user data.
    void SetUp() override {
        WorldFixture::SetUp();
        // Distinct columns, so a wrong column shows (the shipped rows hold equal values).
        (*GameDataUtils::profitMultiList)[2] = ProfitMultiData{3, 3, 5, 7};
        // This acts as a percentage: 70000 credited at a station point becomes 70000 x 150 / 100 =
        // 105000 in the user's money.
        GameDataUtils::_userData.resetProfitMutil = 150.0f;
    }
    // A short straight line with station points 3 and 8 of its 11 points.
    void OneShortLine(const std::string& city) { UseLines(city, 0, {StraightLine(city, "0", {0.0f, 0.0f}, 11, {3, 8})}); }
};

TEST_F(PlaneFlightTest, NewGameBuildsTheFirstCityWithOnePlaneOnAFreeLineOfItsTower) {
    StartGame();
    const GameCityData& current = GameDataUtils::_currentGameCityData;
    EXPECT_EQ(current.currentCity, "Map0");
    EXPECT_EQ(current.currentCityIndex, 0);
    PlaneController* city = City("Map0");
    ASSERT_TRUE(city->planeType.has_value());
    // One count for each tower, in the order of the tower index passed to Planes below.
    EXPECT_EQ(*city->planeCount, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(city->currentStationInWorld.size(), 1u) << "Airline level 1: one station";
    ASSERT_EQ(Planes("Map0", 0).size(), 1u);
    EXPECT_TRUE(Planes("Map0", 1).empty());
    EXPECT_TRUE(Planes("Map0", 2).empty());

    PlaneItem* plane = Planes("Map0", 0)[0];
    EXPECT_EQ(plane->_planeItemData.currentProfit, BigInteger(10000)) << "Map0 tower 0 base profit";
    EXPECT_FLOAT_EQ(plane->_planeItemData.currentSpeed, 0.01f);
    EXPECT_EQ(plane->_planeItemData.currentStationID, 0);
    EXPECT_EQ(plane->transform()->parent(), city->transform()->Find("PlaneParent"));
    // The shipped level-1 lines of tower 0 are 0, 1 and 2: the plane holds one, the others are free.
    ASSERT_TRUE(Has(MakeSharedList<std::string>({"0", "1", "2"}), plane->LineName));
    // Taking a line moves its name from the free list to the flown list. With three lines and one
    // plane that leaves one flown and two free, and no name in both lists.
    EXPECT_TRUE(Has((*city->flyingLineNameList)[0], plane->LineName));
    EXPECT_FALSE(Has((*city->deblockLineNameList)[0], plane->LineName));
    EXPECT_EQ((*city->deblockLineNameList)[0]->size(), 2u);
    EXPECT_EQ(engine::Vector2(plane->transform()->localPosition()), (*plane->pathVec)[0]) << "takes off at the first point";
    EXPECT_FALSE(plane->isFlying) << "grows in first";
    // The two runs bracket the growing time: 0.45 s is still short of the 0.5 s, and 0.55 s in
    // total is past it.
    Run(0.45f);
    EXPECT_FALSE(plane->isFlying);
    Run(0.1f);
    EXPECT_TRUE(plane->isFlying) << "flying once grown in (0.5 s)";
}

TEST_F(PlaneFlightTest, EarnsAtEachStationPointWithTheProfitRowAndTheInvestmentFactor) {
    // With a single line the random choice has one possible result, so the station points and
    // their positions are known in advance.
    OneShortLine("Map0");
    // Level 3 reads the table row at index 2, the one SetUp replaced with distinct columns.
    Record(0).currentProfitLevel = 3;
    StartGame();
    PlaneItem* plane = Planes("Map0", 0).at(0);
    UserCurrentData& user = GameDataUtils::_userData;
    // RunUntil stops as soon as money arrives, so the exact amounts below belong to the first
    // station point alone.
    ASSERT_TRUE(RunUntil([&] { return user.currentMoney > BigInteger(0); }, 5.0f));
    // 10000 x PowerDataMap0 7 = 70000 credited, x 1.5 by the investment factor.
    EXPECT_EQ(user.currentMoney, BigInteger(105000));
    EXPECT_EQ(user.timeLifeEarnMoney, BigInteger(105000));
    EXPECT_EQ(user.currentExp, BigInteger(105000));
    // The plane's own amounts leave out the investment factor: it keeps 70000 while the user
    // receives 105000.
    EXPECT_EQ(plane->obj->StationProfit, BigInteger(70000));
    EXPECT_EQ(plane->obj->StationProfitExpression, BigInteger(30000)) << "shown: 10000 x PowerSee 3";
    EXPECT_EQ(plane->obj->StationProfitTextVec2, (engine::Vector2{0.6f, 0.0f})) << "at the station point";
    // The station is point 3, but the index has already moved on to the next target when the
    // payment shows. The second station, point 8, leaves it at 9 in the same way.
    EXPECT_EQ(plane->currentPathIndex, 4);

    // The floating text shows the shown amount with the investment factor, 0.2 s later, over the point.
    engine::Transform* money = City("Map0")->transform()->Find("MoneyParent");
    Run(0.25f);
    engine::TextMesh* text = nullptr;
    // Children without a Text node are skipped. If none has one, text stays null and the assertion
    // below ends the test before it is dereferenced.
    for (engine::Transform* t : money->children())
        if (engine::Transform* child = t->Find("Text")) text = child->gameObject()->GetComponent<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    // The shown amount is 30000 x 1.5 = 45000, not the 105000 that was credited.
    EXPECT_EQ(text->text, GameDataUtils::getUnitOnePointString(BigInteger(45000), 0));
    EXPECT_EQ(text->sortingLayer, engine::SortingLayer::Plane);
    EXPECT_EQ(text->sortingOrder, 3);

    ASSERT_TRUE(RunUntil([&] { return user.currentMoney > BigInteger(105000); }, 5.0f));
    EXPECT_EQ(user.currentMoney, BigInteger(210000)) << "the second station point pays the same";
    EXPECT_EQ(plane->currentPathIndex, 9);
}

TEST_F(PlaneFlightTest, OutsideTheFirstCityThePowerDataColumnPays) {
    // With two cities open the game starts in the last of them, Map1, which the assertion after
    // StartGame confirms.
    UnlockCities(2);
    OneShortLine("Map1");
    Record(1).currentProfitLevel = 3;
    StartGame();
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map1");
    UserCurrentData& user = GameDataUtils::_userData;
    ASSERT_TRUE(RunUntil([&] { return user.currentMoney > BigInteger(0); }, 5.0f));
    // 300,000,000 x PowerData 5, x 1.5; the text shows 300,000,000 x PowerSee 3, x 1.5.
    EXPECT_EQ(user.currentMoney, BigInteger(2250000000));
    Run(0.25f);
    std::vector<std::string> texts;
    for (engine::Transform* t : City("Map1")->transform()->Find("MoneyParent")->children())
        if (engine::Transform* child = t->Find("Text")) texts.push_back(child->gameObject()->GetComponent<engine::TextMesh>()->text);
    // Comparing the whole vector also proves that exactly one text was spawned. Its value is
    // 300,000,000 x 3 x 1.5 = 1,350,000,000.
    EXPECT_EQ(texts, std::vector<std::string>{"1.35B"});
}

TEST_F(PlaneFlightTest, DoubleAndSpecialAddUpInsteadOfMultiplying) {
    OneShortLine("Map0");
    Record(0).currentProfitLevel = 3;
    StartGame();
    PlaneItem* plane = Planes("Map0", 0).at(0);
    struct Case { int doubleMutil, specialMutil, factor; };
    // A multiplier of 1 means that the boost is off and adds nothing, so 2 and 1 give 2, not 3.
    // With both boosts on the factor is 2 + 5 = 7, where multiplying would give 10.
    for (Case c : {Case{1, 1, 1}, {2, 1, 2}, {1, 5, 5}, {2, 5, 7}}) {
        root->doubleMutil = c.doubleMutil;
        root->specialMutil = c.specialMutil;
        // Money piles up over the rounds, so each round checks the difference from its own
        // starting amount.
        const BigInteger before = GameDataUtils::_userData.currentMoney;
        // Puts the plane back on station point 3, so that GainProfit can be called directly
        // without flying there.
        plane->currentPathIndex = 3;
        plane->GainProfit();
        EXPECT_EQ(plane->obj->StationProfit, BigInteger(70000 * c.factor)) << c.factor;
        EXPECT_EQ(plane->obj->StationProfitExpression, BigInteger(30000 * c.factor)) << c.factor;
        EXPECT_EQ(GameDataUtils::_userData.currentMoney - before, BigInteger(105000 * c.factor)) << c.factor;
    }
}

TEST_F(PlaneFlightTest, AtTheEndOfItsLineThePlaneFreesItShrinksAndTakesANewLine) {
    // Two lines for one plane, so one line stays free while the other is flown.
    UseLines("Map0", 0, {StraightLine("Map0", "0", {0.0f, 0.0f}, 11, {3, 8}), StraightLine("Map0", "1", {0.0f, 1.0f}, 11, {3})});
    StartGame();
    PlaneController* city = City("Map0");
    PlaneItem* plane = Planes("Map0", 0).at(0);
    // A copy, because LineName is set anew when the plane takes its next line.
    const std::string first = plane->LineName;
    // A plane that is still growing is not flying either, so the test first waits for take-off.
    // Otherwise the wait for the landing would end at once.
    ASSERT_TRUE(RunUntil([&] { return plane->isFlying; }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return !plane->isFlying; }, 10.0f)) << "lands";
    EXPECT_TRUE(Has((*city->deblockLineNameList)[0], first)) << "the line is free again";
    EXPECT_FALSE(Has((*city->flyingLineNameList)[0], first));
    EXPECT_EQ(plane->currentPathIndex, 0);
    EXPECT_TRUE(plane->planeLineTrail->positions.empty()) << "route line cleared";
    EXPECT_FALSE(plane->trailRenderer->enabled());
    Run(0.25f);
    EXPECT_GT(plane->transform()->localScale().x, 0.0f);
    EXPECT_LT(plane->transform()->localScale().x, 1.0f) << "shrinks away over 0.5 s";
    // Together with the 0.25 s before, this passes the 0.5 s of shrinking, after which the plane
    // takes its next line and stands at its first point.
    Run(0.3f);
    // A new random line of the tower (possibly the same one), taken from the free list.
    EXPECT_TRUE(Has((*city->flyingLineNameList)[0], plane->LineName));
    EXPECT_FALSE(Has((*city->deblockLineNameList)[0], plane->LineName));
    // The sum stays at two lines: giving one back and taking one must neither lose a name nor list
    // it twice.
    EXPECT_EQ((*city->deblockLineNameList)[0]->size() + (*city->flyingLineNameList)[0]->size(), 2u);
    EXPECT_EQ(engine::Vector2(plane->transform()->localPosition()), (*plane->pathVec)[0]);
    Run(0.55f);
    EXPECT_TRUE(plane->isFlying);
}

TEST_F(PlaneFlightTest, RouteLineIsDrawnAheadOfThePlaneInWorldSpace) {
    UnlockCities(2);
    OneShortLine("Map1");
    StartGame();
    PlaneItem* plane = Planes("Map1", 0).at(0);
    engine::LineRenderer* line = plane->planeLineTrail;
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positions.size(), 1u) << "the first point at take-off";
    // The line's points are local to the city while the route line is drawn in world space, so the
    // city's height has to appear in y.
    const float cityY = City("Map1")->transform()->position().y;
    EXPECT_GT(cityY, 0.0f) << "the second city sits above the first";
    EXPECT_EQ(line->positions[0], (engine::Vector3{0.2f, cityY, 0.0f})) << "point 1 of the line, in the world";
    Run(2.0f);
    // Point 0 is not drawn, so 11 points give ten positions. One is there at take-off and the
    // other nine take 0.9 s, well within the 2 s.
    EXPECT_EQ(line->positions.size(), 10u) << "one point every 0.1 s until the last point";
}

TEST_F(PlaneFlightTest, RouteLineOfALineWithOneStationStopsAtItAndWithoutStationsLogs) {
    UseLines("Map0", 0, {StraightLine("Map0", "0", {0.0f, 0.0f}, 11, {0})});
    StartGame();
    PlaneItem* plane = Planes("Map0", 0).at(0);
    Run(2.0f);
    EXPECT_EQ(plane->planeLineTrail->positions.size(), 1u) << "station index 0: only the first point";

    plane->stationList = MakeSharedList<std::int32_t>();
    // Clears what the flight drew, so that an empty route line below proves that the next call
    // added nothing.
    plane->ClearPlaneTrail();
    engine::LogCapture log;
    // The target differs from (0, 0), so the empty station list is the one reason left for not
    // drawing.
    plane->PaintPlaneTrail(0, {1.0f, 1.0f});
    EXPECT_TRUE(plane->planeLineTrail->positions.empty());
    EXPECT_EQ(log.Count("不存在站点信息"), 1);
    // The stations are back, which leaves the (0, 0) target as the case under test.
    plane->stationList = MakeSharedList<std::int32_t>({2, 5});
    plane->PaintPlaneTrail(3, {0.0f, 0.0f});
    EXPECT_TRUE(plane->planeLineTrail->positions.empty()) << "(0, 0) is never drawn";
}

TEST_F(PlaneFlightTest, TurnsItsUpDirectionTowardsTheTarget) {
    StartGame();
    PlaneItem* plane = Planes("Map0", 0).at(0);
    struct Case { engine::Vector2 target; float degrees; };
    // Angles grow counterclockwise from straight up, so a target to the right gives -90 and one to
    // the left 90. The last case leaves the plane at -45, which the check after the loop relies
    // on.
    for (Case c : {Case{{0, 1}, 0.0f}, {{1, 0}, -90.0f}, {{-1, 0}, 90.0f}, {{0, -1}, 180.0f}, {{1, 1}, -45.0f}}) {
        // With the plane at the origin, the target point is also the direction.
        plane->transform()->SetLocalPosition({0, 0, 0});
        plane->DoRotate(plane->transform(), c.target);
        EXPECT_NEAR(plane->transform()->localEulerZ(), c.degrees, 1e-3f) << c.target.x << "," << c.target.y;
    }
    // The target equals the plane's own position, so there is no direction to turn to.
    plane->DoRotate(plane->transform(), {0, 0});
    EXPECT_NEAR(plane->transform()->localEulerZ(), -45.0f, 1e-3f) << "no direction: heading kept";
}

TEST_F(PlaneFlightTest, APlaneStoppedAndStartedAgainIgnoresTheWaitsOfItsEarlierLife) {
    OneShortLine("Map0");
    StartGame();
    PlaneItem* plane = Planes("Map0", 0).at(0);
    plane->ArriveStationExtra();  // the one-second pause of an invisible plane
    // Ends this life of the plane while the one-second pause is still pending.
    plane->ClearData();
    // Three empty lists, one for each tower, so the restarted plane finds no line to take.
    City("Map0")->deblockLineNameList = MakeSharedList<SharedList<std::string>>(
        {MakeSharedList<std::string>(), MakeSharedList<std::string>(), MakeSharedList<std::string>()});
    plane->InitPlaneItem(plane->_planeItemData);  // no free line now: it must wait
    // 1.5 s outlasts the old one-second pause, so a wait left over from the earlier life would
    // have fired by now.
    Run(1.5f);
    EXPECT_FALSE(plane->isFlying) << "the old pause does not send it off on its old line";
}

}  // namespace
