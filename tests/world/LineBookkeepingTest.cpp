// Free and flown lines per tower: the rows of the Airline level, the lines in flight at an upgrade,
// the return of a line on landing, and the emptied flying lists on a city switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"

namespace {

using worldtest::WorldFixture;

using Names = std::vector<std::string>;

// Returns a copy, so a result kept in a variable does not follow later changes of the lists. The
// tower index is not checked and must be 0 to 2 for the lists used here.
Names Of(const SharedList<SharedList<std::string>>& lists, int tower) { return *(*lists)[static_cast<std::size_t>(tower)]; }

// Builds the shape the city keeps its lines in: an outer list with one inner list of names for
// each of three towers.
SharedList<SharedList<std::string>> Lists(Names a, Names b, Names c) {
    return MakeSharedList<SharedList<std::string>>(
        {MakeSharedList<std::string>(std::move(a)), MakeSharedList<std::string>(std::move(b)), MakeSharedList<std::string>(std::move(c))});
}

// The tests follow two lists per tower, the free lines and the flying ones. A name moves from the
// first to the second when a plane takes it and back when the plane lands.
class LineBookkeepingTest : public WorldFixture {};

TEST_F(LineBookkeepingTest, FreeLinesAreTheCurrentRowOfTheAirlineLevelLessTheLinesInFlight) {
    StartGame();
    PlaneController* city = City("Map0");
    // A city at Airline level 2 whose planes fly lines 1, 5, 6 and 7 of tower 0 and 12 of tower 1.
    DeblockPlaneTrailData level1{"Map0", 1, Lists({"0", "1"}, {"9"}, {})};
    DeblockPlaneTrailData level2{"Map0", 2, Lists({"0", "1", "2", "3"}, {"9", "10"}, {"18"})};
    // Replaces the rows that StartGame chose for the start city, so it has to come after that
    // call.
    GameDataUtils::_currentDeblockAirlineData = MakeSharedList<DeblockPlaneTrailData>({level1, level2});
    GameDataUtils::_currentGameCityData.currentStationLevel = 2;
    // Unopened lines stand at the front and side by side at the end, so a pass that skips an
    // element after erasing one would leave a name behind.
    city->flyingLineNameList = Lists({"5", "1", "6", "7"}, {"12"}, {});

    // One call settles both lists. Tower 0 opens 0 to 3 and has 5, 1, 6 and 7 in flight: 1 stays
    // flying and leaves the free list, the other three are dropped. Tower 1 loses 12 and keeps 9
    // and 10 free.
    city->UpdateMineCityStation();
    EXPECT_EQ(city->deblockLineNameList, level2.LineList) << "the row's own lists, not copies";
    EXPECT_EQ(Of(city->deblockLineNameList, 0), (Names{"0", "2", "3"})) << "line 1 is in flight";
    EXPECT_EQ(Of(city->flyingLineNameList, 0), (Names{"1"})) << "every line not open at this level leaves the flying list";
    EXPECT_EQ(Of(city->flyingLineNameList, 1), Names{});
    EXPECT_EQ(Of(city->deblockLineNameList, 1), (Names{"9", "10"}));
}

TEST_F(LineBookkeepingTest, TakingALineChangesOnlyTheCurrentCitysCopyOfTheOpeningRows) {
    StartGame();
    PlaneController* city = City("Map0");
    PlaneItem* plane = Planes("Map0", 0).at(0);
    // Index 0 is the row of Airline level 1. The city's free list is this row's own list, so
    // taking a line erases the name from the row as well.
    const auto& copy = (*GameDataUtils::_currentDeblockAirlineData)[0];
    EXPECT_EQ(city->deblockLineNameList, copy.LineList);
    EXPECT_EQ(std::count((*copy.LineList)[0]->begin(), (*copy.LineList)[0]->end(), plane->LineName), 0);
    // The design rows must own separate inner lists. If they shared them with the current rows, a
    // line taken once would be missing from the table for good.
    for (const auto& row : *GameDataUtils::_deblockPlaneOriginTrailData)
        if (row.Map == "Map0" && row.StationLv == 1)
            EXPECT_EQ(*(*row.LineList)[0], (Names{"0", "1", "2"})) << "the design table keeps every line";
}

TEST_F(LineBookkeepingTest, AnAirlineUpgradeOpensTheNextRowAndKeepsTheLineInFlightTaken) {
    StartGame();
    PlaneController* city = City("Map0");
    const std::string flown = Planes("Map0", 0).at(0)->LineName;
    // An upgrade is the new level first and the update after it, because the update picks its row
    // by this level.
    GameDataUtils::_currentGameCityData.currentStationLevel = 2;
    city->UpdateMineCityStation();
    Names free = Of(city->deblockLineNameList, 0);
    EXPECT_EQ(free.size(), 3u) << "level 2 opens lines 0 to 3 of tower 0, one is flown";
    EXPECT_EQ(std::count(free.begin(), free.end(), flown), 0);
    EXPECT_EQ(Of(city->flyingLineNameList, 0), Names{flown});
}

TEST_F(LineBookkeepingTest, ComingBackToACityFreesEveryLineAndTheFirstLandingReturnsTheSharedOne) {
    // One line for two planes forces the second to wait, which sets up the sharing seen after the
    // switch.
    UseLines("Map0", 0, {StraightLine("Map0", "0", {0.0f, 0.0f}, 11, {3})});
    (*(*Record(0).StationInfoList)[0].contentPlaneLevel)[0] = 2;
    StartGame();
    PlaneController* city = City("Map0");
    Run(1.1f);
    std::vector<PlaneItem*> planes = Planes("Map0", 0);
    ASSERT_EQ(planes.size(), 2u) << "the second plane a second after the first";
    PlaneItem* first = planes[0];
    PlaneItem* second = planes[1];
    EXPECT_EQ(first->LineName, "0");
    EXPECT_TRUE(second->LineName.empty()) << "no free line: it waits and asks every second";
    EXPECT_FALSE(second->isFlying);

    root->OpenCityStation("Map1");
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map1");
    EXPECT_EQ(Of(city->flyingLineNameList, 0), Names{"0"}) << "the city left keeps its lists";
    // The return empties the flying list although the first plane is still in the air, so its line
    // counts as free and the waiting plane can take it.
    root->OpenCityStation("Map0");
    EXPECT_EQ(Of(city->flyingLineNameList, 0), Names{}) << "the flying lists are emptied on the switch";
    EXPECT_EQ(Of(city->deblockLineNameList, 0), Names{"0"}) << "so the line in flight is free again";
    EXPECT_EQ(Planes("Map0", 0).size(), 2u) << "a built city is not built again";

    // The waiting plane asks once a second, so 1.5 s is sure to contain one request.
    ASSERT_TRUE(RunUntil([&] { return second->LineName == "0"; }, 1.5f)) << "the waiting plane takes it too";
    EXPECT_TRUE(first->isFlying);
    EXPECT_EQ(Of(city->flyingLineNameList, 0), Names{"0"});
    ASSERT_TRUE(RunUntil([&] { return !first->isFlying; }, 6.0f));
    EXPECT_EQ(Of(city->deblockLineNameList, 0), Names{"0"}) << "the first landing gives the shared line back";
    EXPECT_EQ(Of(city->flyingLineNameList, 0), Names{});
}

}  // namespace
