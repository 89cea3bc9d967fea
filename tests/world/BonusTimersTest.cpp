// The two bonus timers on the running world: when the super plane comes, the monster's draws on the
// seeded random source, its hit points, fire and time-out, what an investment reset clears, and the
// city the events appear in after a reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "BonusFixture.h"

namespace {

using worldtest::BonusFixture;

// Runs the world root's two bonus countdowns by stepping frames, then reads back the countdown
// fields, the items' data and the scheduler's pending entries. Sixty ticks make one countdown
// step, so the checks turn differences of the logic tick into steps. Pool counts taken before an
// event ends and again afterwards show that its object went back. Tests with several cases tear
// the world down and set it up again inside their loop, because the framework does so only once
// per test.
class BonusTimersTest : public BonusFixture {};

TEST_F(BonusTimersTest, TheFirstSuperPlaneComesFiftyNineSecondsAfterTheStart) {
    StartGame();
    // Taken before the first frame, so that it is the tick on which the first countdown step runs.
    // The index has already moved on by one when a frame returns, hence the minus one below: the
    // pass on tick start + 3540 leaves the index at start + 3541.
    const int start = gc->logicLoopIndex();
    Frames(1);  // the start step: its first countdown step runs at once
    // The limit of 70 seconds lies well past the expected 59, so a late plane fails the exact tick
    // check and only a missing one fails here.
    ASSERT_TRUE(RunUntil([&] { return root->IsSuperPlaneOut(); }, 70.0f));
    // The step that brings it runs in the pass of the frame whose tick is 59 seconds on.
    EXPECT_EQ(gc->logicLoopIndex() - 1 - start, 59 * 60);
    EXPECT_EQ(root->superPlanebuffTime, 60) << "the countdown is ready for its next start";
    EXPECT_EQ(Pending("LoopSuperPlaneBuffAppearTime"), 0) << "and does not run while the plane is out";
    EXPECT_EQ(root->superPlaneItem->_planeItemData.currentCity, "Map0");
}

TEST_F(BonusTimersTest, ADrawBelowOneEighthBringsTheMonster) {
    // The limit itself is excluded. 0.125 is exact in binary, so the second and third rows test
    // both sides of it without rounding.
    struct Case {
        float draw;
        bool comes;
    } cases[] = {{0.0f, true}, {0.1249999f, true}, {0.125f, false}, {0.5f, false}, {1.0f, false}};
    for (const auto& c : cases) EXPECT_EQ(MapRoot::MonsterComes(c.draw), c.comes) << "draw " << c.draw;
}

TEST_F(BonusTimersTest, DrawsComeEveryFortyNineSecondsUntilOneBringsTheMonster) {
    // The same seed gives the same draws, and the monster comes at the first draw below 1/8.
    std::vector<std::vector<float>> runs;
    // Two full runs, each in a fresh world, so that the second starts from the same state as the
    // first and the recorded draws can be compared one by one.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run > 0) {
            TearDown();
            SetUp();
        }
        Start();
        std::vector<float> draws;
        std::vector<int> ticks;
        // A draw is noticed by the change of this value. Two equal draws in a row would therefore
        // be recorded as one, and the gap check would report 98 seconds instead of 49.
        float last = root->monsterRandomNum;
        // Stops after 60 draws of 49 seconds at 60 frames each, 176,400 frames, so a monster that
        // never comes fails the test instead of hanging it.
        for (int f = 0; f < 60 * 49 * 60 && !root->IsMonsterOut(); ++f) {
            Frames(1);
            if (root->monsterRandomNum != last) {
                last = root->monsterRandomNum;
                draws.push_back(last);
                ticks.push_back(gc->logicLoopIndex());
            }
        }
        ASSERT_TRUE(root->IsMonsterOut()) << "a monster within 60 draws";
        ASSERT_FALSE(draws.empty());
        // Leaves out the last draw, which is the one that has to bring the monster. With three
        // draws, i takes 0 and 1: both must fail to bring it, and the gaps 0 to 1 and 1 to 2 are
        // measured.
        for (std::size_t i = 0; i + 1 < draws.size(); ++i) {
            EXPECT_FALSE(MapRoot::MonsterComes(draws[i])) << "draw " << i << " = " << draws[i];
            EXPECT_EQ(ticks[i + 1] - ticks[i], 49 * 60) << "between draws " << i << " and " << i + 1;
        }
        EXPECT_TRUE(MapRoot::MonsterComes(draws.back())) << draws.back();
        EXPECT_EQ(Pending("LoopMonsterItemAppearTime"), 0) << "no countdown while the monster is out";
        runs.push_back(draws);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(BonusTimersTest, HitPointsAreTenPerPlaneBoughtInTheEventsCity) {
    // The sum runs over all towers and all types, whatever the type's rank: the second row has 3 +
    // 2 + 3 = 8 planes and so 80 points.
    struct Case {
        const char* name;
        std::vector<std::vector<int>> towers;  // planes per type at towers 0, 1, 2
        int hp;
    } cases[] = {
        {"1 plane at tower 0 and 3 at tower 1", {{1, 0, 0}, {3, 0, 0}, {0, 0, 0}}, 40},
        {"every type counts", {{1, 1, 1}, {0, 2, 0}, {0, 0, 3}}, 80},
        {"the first plane only", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass discards the world the framework has just set up. Later passes discard
        // the previous case, whose purchases would otherwise be added to this one's.
        TearDown();
        SetUp();
        for (int k = 0; k < 3; ++k) Bought(0, k, c.towers[static_cast<std::size_t>(k)]);
        Start();
        MonsterItem* m = BringMonster();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->_monsterItemData.currentHp, c.hp);
        EXPECT_EQ(m->monsterTotalHp, c.hp);
        EXPECT_EQ(m->_monsterItemData.currentCity, "Map0");
    }
}

TEST_F(BonusTimersTest, TheMonsterBreathesFireEveryFiveStepsAndLeavesAfterFortyNine) {
    Start();
    MonsterItem* m = BringMonster();
    const int out = gc->logicLoopIndex();
    std::vector<int> fire;
    bool breathing = false;
    // The bound of 60 seconds ends the loop even if the monster never leaves; it is longer than
    // the 49 steps it should stay.
    while (root->IsMonsterOut() && gc->logicLoopIndex() - out < 60 * 60) {
        Frames(1);
        // Only the change from not attacking to attacking is recorded, so a breath that lasts many
        // frames counts once. A breath starting in the pass 240 ticks after the appearance is
        // stored as step 4.
        if (m->isInAttack && !breathing) fire.push_back((gc->logicLoopIndex() - 1 - out) / 60);
        breathing = m->isInAttack;
    }
    // The first breath comes at step 4 and the rest five steps apart. The next would fall on step
    // 49, which is when the monster leaves, so nine remain.
    EXPECT_EQ(fire, (std::vector<int>{4, 9, 14, 19, 24, 29, 34, 39, 44}));
    EXPECT_EQ((gc->logicLoopIndex() - 1 - out) / 60, 49) << "time is up 49 steps after it appears";
    EXPECT_EQ(Pending("MonsterItemDisappearTime"), 0);
    EXPECT_EQ(Pending("LoopMonsterItemAppearTime"), 1) << "the countdown starts again";
    // Read when the monster no longer counts as out but is still walking away: its object goes
    // back to the pool only after the walk, which makes the difference of one below.
    const std::size_t idle = Idle("MonsterItem");
    Run(2.6f);  // the walk out through the portal
    EXPECT_EQ(Idle("MonsterItem"), idle + 1);
    EXPECT_EQ(m->transform()->position().x, 5000.0f) << "parked";
}

TEST_F(BonusTimersTest, AResetClearsTheEventsThatAreOutAndKeepsTheCountdownsGoing) {
    // All four combinations, because the clearing must restart the countdown of an event that is
    // out and leave a countdown that is already running alone.
    struct Case {
        bool monsterOut, superPlaneOut;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("monster ") + (c.monsterOut ? "out" : "not out") + ", super plane " +
                     (c.superPlaneOut ? "out" : "not out"));
        TearDown();
        SetUp();
        Start();
        Run(3.0f);
        if (c.monsterOut) BringMonster();
        if (c.superPlaneOut) BringSuperPlane();
        Run(3.0f);
        // The countdown and the idle counts are taken just before the reset, while the events
        // still hold their pool objects. Each event that is out must therefore add exactly one to
        // its pool.
        const int monsterCount = root->monsterItemAppearTime;
        const std::size_t monstersIdle = Idle("MonsterItem"), planesIdle = Idle("SuperPlane");

        gc->ClearPlayerData();
        EXPECT_FALSE(root->IsMonsterOut());
        EXPECT_FALSE(root->IsSuperPlaneOut());
        EXPECT_EQ(Pending("LoopMonsterItemAppearTime"), 1);
        EXPECT_EQ(Pending("MonsterItemDisappearTime"), 0);
        EXPECT_EQ(Pending("LoopSuperPlaneBuffAppearTime"), 1) << "one super-plane countdown, never two";
        if (!c.monsterOut) EXPECT_EQ(root->monsterItemAppearTime, monsterCount) << "the running countdown is not touched";
        else EXPECT_EQ(root->monsterItemAppearTime, 49) << "restarted by the clearing";
        // One second is one countdown step, so an untouched countdown has gone down by exactly
        // one.
        Run(1.0f);
        if (!c.monsterOut) EXPECT_EQ(root->monsterItemAppearTime, monsterCount - 1) << "and goes on";
        // Together with the second above this gives the leaving items 3.6 seconds to reach their
        // pools.
        Run(2.6f);
        EXPECT_EQ(Idle("MonsterItem"), monstersIdle + (c.monsterOut ? 1 : 0));
        EXPECT_EQ(Idle("SuperPlane"), planesIdle + (c.superPlaneOut ? 1 : 0));
        EXPECT_TRUE(IdleOnce("MonsterItem"));
        EXPECT_TRUE(IdleOnce("SuperPlane"));
    }
}

TEST_F(BonusTimersTest, AfterAResetTheEventsFollowTheFurthestCityStillUnlocked) {
    UnlockCities(2);
    // The two cities get different totals, 2 planes and 4. The 40 hit points below can only come
    // from the second city; both together would give 60.
    Bought(0, 0, {2, 0, 0});
    Bought(1, 0, {3, 1, 0});
    Start();
    ASSERT_EQ(root->lastGameCityData.currentCity, "Map1");
    EXPECT_EQ(BringMonster()->_monsterItemData.currentHp, 40);
    Run(1.0f);

    gc->ClearPlayerData();
    EXPECT_EQ(root->lastGameCityData.currentCity, "Map0");
    EXPECT_EQ(root->lastGameCityData.currentCityIndex, 0);
    Run(3.0f);
    MonsterItem* m = BringMonster();
    EXPECT_EQ(m->_monsterItemData.currentCity, "Map0");
    EXPECT_EQ(m->_monsterItemData.currentHp, 10) << "the new game's one plane";
    BringSuperPlane();
    EXPECT_EQ(root->superPlaneItem->_planeItemData.currentCity, "Map0");
    EXPECT_EQ(root->superPlaneItem->_planeItemData.currentStationID, 0) << "the only tower built";
}

TEST_F(BonusTimersTest, ACityWithoutControllerStopsBothTimers) {
    Start();
    // No controller has this name, so both events look for their city and find none.
    root->lastGameCityData.currentCity = "Map9";
    engine::LogCapture log;
    BringSuperPlane();
    EXPECT_FALSE(root->IsSuperPlaneOut());
    EXPECT_TRUE(log.Contains("城市数量有错"));
    EXPECT_EQ(root->superPlanebuffTime, 60);
    EXPECT_EQ(Pending("LoopSuperPlaneBuffAppearTime"), 0) << "it waits for a caller";
    // Leaves a single step, so the direct call below reaches the end of the countdown without
    // running the clock.
    root->monsterItemAppearTime = 1;
    root->LoopMonsterItemAppearTime();
    EXPECT_FALSE(root->IsMonsterOut());
    EXPECT_EQ(Pending("LoopMonsterItemAppearTime"), 0) << "the countdown ends";
}

}  // namespace
