// Milestones from successive snapshots: each the first time it is reached, several at once when a
// step jumps, none again after a reset brings the game back, and the end of the content only when
// every city is complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sim/MilestoneTracker.h"
#include "state/DBManager.h"
#include "support/EngineFixture.h"

namespace {

/// A city at `levels` on its three tracks with its first `towers` towers open, each with its free
/// plane only, or every plane when `allPlanes`.
CitySnapshot City(const std::string& name, bool unlocked, int levels = 1, int towers = 1, bool allPlanes = false) {
    CitySnapshot c;
    c.name = name;
    c.unlocked = unlocked;
    c.profit = c.speed = c.airline = unlocked ? levels : 0;
    for (std::size_t t = 0; t < 3; ++t) {
        c.towers[t] = unlocked && static_cast<int>(t) < towers;
        if (c.towers[t]) c.planes[t] = allPlanes ? std::array<int, 3>{3, 3, 3} : std::array<int, 3>{1, 0, 0};
    }
    return c;
}

GameSnapshot Game(int level, long long money, std::vector<CitySnapshot> cities, int resets = 0) {
    GameSnapshot g;
    g.level = level;
    g.money = BigInteger(money);
    g.cities = std::move(cities);
    g.resets = resets;
    return g;
}

std::vector<std::string> Names(const MilestoneTracker& t) {
    std::vector<std::string> out;
    for (const Milestone& m : t.milestones()) out.push_back(m.what);
    return out;
}

// The money milestones are named in the game's own units, read from their table.
class MilestoneTrackerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(DBManager().LoadBigIntIndex());
    }
};

TEST_F(MilestoneTrackerTest, EachMilestoneOnceAtTheTimeItIsFirstSeen) {
    const auto fresh = [] { return std::vector<CitySnapshot>{City("Map0", true), City("Map1", false)}; };
    auto bought = fresh();
    bought[0].profit = 2;
    auto tower = bought;
    tower[0].towers[1] = true;
    tower[0].planes[1] = {1, 0, 0};
    struct Step {
        double at;
        GameSnapshot game;
        std::vector<std::string> reached;  ///< milestones new at this step
    } steps[] = {
        {0, Game(1, 0, fresh()), {"Map0 unlocked"}},
        {2, Game(1, 5000, fresh()), {"money 5K"}},
        {3, Game(1, 100, bought), {"first upgrade"}},
        {90, Game(3, 600000, bought), {"money 500K", "level 2", "level 3"}},
        {95, Game(3, 700000, tower), {"Map0 tower 2"}},
        {100, Game(1, 0, fresh(), 1), {"reset 1"}},
        {120, Game(3, 600000, tower, 1), {}},
        {130, Game(4, 1000000000, tower, 2), {"money 1B", "level 4", "reset 2"}},
    };
    MilestoneTracker tracker;
    std::size_t seen = 0;
    for (const Step& s : steps) {
        tracker.Observe(s.game, s.at);
        const auto names = Names(tracker);
        ASSERT_GE(names.size(), seen);
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(seen), names.end()), s.reached) << "at " << s.at;
        for (std::size_t i = seen; i < tracker.milestones().size(); ++i) EXPECT_EQ(tracker.milestones()[i].seconds, s.at);
        seen = names.size();
    }
    EXPECT_EQ(tracker.TimeOf("level 3"), 90.0);
    EXPECT_EQ(tracker.milestones()[3].level, 3) << "the level and money of the moment are kept";
    EXPECT_EQ(tracker.milestones()[3].money, BigInteger(600000));
    EXPECT_LT(tracker.TimeOf("Map1 unlocked"), 0.0);
    EXPECT_EQ(tracker.Table().substr(0, 25), "  0:00:00  Map0 unlocked\n");
}

// A greedy player spends a sum the frame after it has it: the frame's look keeps the moment, and the
// later snapshot without the money neither loses nor repeats it.
TEST_F(MilestoneTrackerTest, MoneyHeldForOneFrameCountsAtThatFrame) {
    MilestoneTracker tracker;
    tracker.ObserveMoney(BigInteger(4999), 1, 28.5);
    EXPECT_TRUE(tracker.milestones().empty());
    tracker.ObserveMoney(BigInteger(502000), 2, 28.6);
    tracker.ObserveMoney(BigInteger(2000), 2, 28.7);
    tracker.Observe(Game(2, 2000, {City("Map0", true)}), 29.0);
    tracker.ObserveMoney(BigInteger(2000000000), 3, 40.0);
    EXPECT_EQ(Names(tracker), (std::vector<std::string>{"money 5K", "money 500K", "level 2", "Map0 unlocked", "money 1B"}));
    EXPECT_EQ(tracker.TimeOf("money 5K"), 28.6) << "both steps passed at once";
    EXPECT_EQ(tracker.TimeOf("money 500K"), 28.6);
    EXPECT_EQ(tracker.milestones()[1].money, BigInteger(502000));
    EXPECT_EQ(tracker.milestones()[1].level, 2);
}

TEST_F(MilestoneTrackerTest, TheEndOfTheContentNeedsEveryCityComplete) {
    CitySnapshot full = City("Map0", true, 20, 3, true);
    full.airline = 21;
    CitySnapshot almost = full;
    almost.name = "Map1";
    almost.planes[2][2] = 2;
    MilestoneTracker tracker;
    tracker.Observe(Game(60, 0, {full, almost}), 10);
    const auto names = Names(tracker);
    EXPECT_NE(std::find(names.begin(), names.end(), "Map0 every plane"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Map1 Airline at max"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Map1 every plane"), names.end());
    EXPECT_LT(tracker.TimeOf("end of the content"), 0.0);
    almost.planes[2][2] = 3;
    tracker.Observe(Game(60, 0, {full, almost}), 20);
    EXPECT_EQ(tracker.TimeOf("end of the content"), 20.0);
}

TEST(MilestoneClockTest, SecondsReadAsHoursMinutesSeconds) {
    EXPECT_EQ(MilestoneTracker::Clock(0), "0:00:00");
    EXPECT_EQ(MilestoneTracker::Clock(59.9), "0:00:59");
    EXPECT_EQ(MilestoneTracker::Clock(3600 + 62), "1:01:02");
    EXPECT_EQ(MilestoneTracker::Clock(100 * 3600), "100:00:00");
}

}  // namespace
