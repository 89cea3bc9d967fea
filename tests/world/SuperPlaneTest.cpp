// The super plane on the running world: which line it takes, its speed whatever the boosts, its
// route line, the end of its line, and its pool nodes given back exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "BonusFixture.h"

namespace {

using worldtest::BonusFixture;

// The tests set the lines of tower 0, start the game, bring the super plane and then follow it
// until it lands or is tapped. Those with several cases rebuild the world for each one, so no
// pool, timer or boost carries over.
class SuperPlaneTest : public BonusFixture {
protected:
    /// `count` short lines of tower 0 of the first city, each 10 points long.
    static std::vector<PathVec2> ShortLines(int count) {
        // The lines are named L0, L1 and so on, each 0.5 above the one before, so a plane's line
        // can be told by name and by height.
        std::vector<PathVec2> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(StraightLine("Map0", "L" + std::to_string(i), {-1.0f, 0.5f * static_cast<float>(i)}, 10, {4, 8}));
        return lines;
    }
    // False as well when there is no super plane item, so it can be polled at any time.
    bool Flies() const { return root->superPlaneItem && root->superPlaneItem->isFlying; }
    // Returns a copy, so a result taken earlier can be compared with the list as it is later. Both
    // the outer list and the tower's own list must exist.
    static std::vector<std::string> Names(const SharedList<SharedList<std::string>>& lists, int tower) {
        return *(*lists)[static_cast<std::size_t>(tower)];
    }
};

TEST_F(SuperPlaneTest, ItTakesAFreeLineFirstThenAFlownOneAndWithNoLineItStaysParked) {
    struct Case {
        const char* name;
        int lines;       // lines of tower 0 (the one plane flies one of them)
        int linesTower;  // the tower that has them
        bool flies;
        bool sharesFlown;
    } cases[] = {
        {"a free line", 2, 0, true, false},
        {"every line flown", 1, 0, true, true},
        {"no line at its tower", 2, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for the first case and will run TearDown after the
        // last, so a TearDown and SetUp pair here keeps the calls balanced.
        TearDown();
        SetUp();
        UseLines("Map0", c.linesTower, ShortLines(c.lines));
        Start();
        // Gives the regular plane time to take its line and fly, so the two lists have settled
        // before they are copied.
        Run(1.0f);
        PlaneController* city = City("Map0");
        const auto free = Names(city->deblockLineNameList, 0), flown = Names(city->flyingLineNameList, 0);
        SuperPlaneItem* s = BringSuperPlane();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(root->IsSuperPlaneOut());
        // Slightly more than the 0.5 s of growing, so a super plane that has a line is flying by
        // now.
        Run(0.6f);
        EXPECT_EQ(Flies(), c.flies);
        EXPECT_EQ(Names(city->deblockLineNameList, 0), free) << "the lists are not touched";
        EXPECT_EQ(Names(city->flyingLineNameList, 0), flown);
        if (c.flies) {
            // A free line is preferred. A flown one is shared only when none is free, and then the
            // name must come from the flown list.
            const auto& pool = c.sharesFlown ? flown : free;
            EXPECT_NE(std::find(pool.begin(), pool.end(), s->LineName), pool.end()) << s->LineName;
            EXPECT_LT(s->transform()->position().x, 100.0f) << "over the city";
        } else {
            EXPECT_EQ(s->transform()->position().x, 5000.0f) << "parked out of sight";
            // Two minutes are twice the 60 s countdown, so a timer started by mistake would have
            // shown itself.
            Run(120.0f);
            EXPECT_TRUE(root->IsSuperPlaneOut()) << "it never lands";
            EXPECT_EQ(Pending("LoopSuperPlaneBuffAppearTime"), 0) << "and the timer is not started again";
        }
    }
}

TEST_F(SuperPlaneTest, TheBoostsDoNotChangeItsSpeed) {
    UseLines("Map0", 0, {StraightLine("Map0", "long", {-3.0f, 0.0f}, 40, {5, 30})});
    for (const char* boost : {"", "Speed", "Special"}) {
        SCOPED_TRACE(boost[0] ? boost : "no boost");
        TearDown();
        SetUp();
        UseLines("Map0", 0, {StraightLine("Map0", "long", {-3.0f, 0.0f}, 40, {5, 30})});
        Start();
        if (boost[0]) root->AddBuff(boost);
        SuperPlaneItem* s = BringSuperPlane();
        ASSERT_TRUE(RunUntil([&] { return Flies(); }, 1.0f));
        // Read once the plane flies, so the growing time does not count towards the distance.
        const float x0 = s->transform()->position().x;
        Run(1.0f);  // 50 physics steps
        // 50 steps of 0.01 make 0.5 units, and the tolerance is just over one step. A boosted
        // regular plane would cover 5 units with Speed or 6 with Special.
        EXPECT_NEAR(s->transform()->position().x - x0, 50 * 0.01f, 0.011f);
    }
}

TEST_F(SuperPlaneTest, ItsRouteLineIsDrawnAheadPointByPoint) {
    UseLines("Map0", 0, ShortLines(1));
    Start();
    SuperPlaneItem* s = BringSuperPlane();
    ASSERT_NE(s->planeTrail, nullptr);
    Run(0.5f);
    // A reference to the live positions, not a copy.
    const auto& pts = s->planeTrail->positions;
    ASSERT_EQ(pts.size(), 9u) << "points 1 to 9 of the line";
    // Drawing starts at point 1 of the path, so position i of the route line matches path point i
    // + 1.
    for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i].x, (*s->pathVec)[i + 1].x, 1e-5f) << i;
    EXPECT_EQ(Pending("MoveSuperPlaneTrail"), 0) << "drawn to the end";
}

TEST_F(SuperPlaneTest, AtTheEndOfItsLineItGivesItsNodesBackOnceAndTheTimerStartsAgain) {
    // Tapped while it shrinks at the end of its line, or not tapped at all.
    for (bool tappedWhileShrinking : {false, true}) {
        SCOPED_TRACE(tappedWhileShrinking ? "tapped while it shrinks" : "left alone");
        TearDown();
        SetUp();
        UseLines("Map0", 0, ShortLines(1));
        Start();
        // The idle counts before the plane appears are the level that the pools must return to.
        const std::size_t planes = Idle("SuperPlane"), trails = Idle("PlaneTrail");
        SuperPlaneItem* s = BringSuperPlane();
        EXPECT_EQ(Idle("SuperPlane"), planes - 1);
        // The plane counts as gone from the moment it lands, although its node is still shrinking
        // and goes back to the pool later. The checks and the tap below fall into that gap.
        ASSERT_TRUE(RunUntil([&] { return !root->IsSuperPlaneOut(); }, 10.0f)) << "it lands";
        EXPECT_FALSE(s->isFlying);
        EXPECT_TRUE(s->planeTrail->positions.empty());
        EXPECT_EQ(root->superPlanebuffTime, 59) << "the countdown's first step ran at once";
        EXPECT_EQ(Pending("LoopSuperPlaneBuffAppearTime"), 1);
        if (tappedWhileShrinking) TapSuperPlane();
        // Passes the 0.5 s of shrinking, after which the nodes are back.
        Run(0.6f);
        EXPECT_EQ(Idle("SuperPlane"), planes);
        EXPECT_EQ(Idle("PlaneTrail"), trails);
        // Equal counts are not enough: a node listed twice in the pool could later be handed to
        // two users at once.
        EXPECT_TRUE(IdleOnce("SuperPlane"));
        EXPECT_TRUE(IdleOnce("PlaneTrail"));
        EXPECT_EQ(s->transform()->position().x, 5000.0f);
        ASSERT_TRUE(RunUntil([&] { return root->IsSuperPlaneOut(); }, 60.0f)) << "the next one comes";
    }
}

TEST_F(SuperPlaneTest, ATapRemovesItAndItsPanelStartsTheNextCountdown) {
    // Tapped while it still grows at take-off, or in full flight.
    for (float after : {0.2f, 2.0f}) {
        SCOPED_TRACE("tapped " + std::to_string(after) + " s after it appeared");
        TearDown();
        SetUp();
        UseLines("Map0", 0, {StraightLine("Map0", "long", {-3.0f, 0.0f}, 40, {5, 30})});
        Start();
        const std::size_t planes = Idle("SuperPlane");
        SuperPlaneItem* s = BringSuperPlane();
        // 0.2 s falls within the 0.5 s of growing, and 2 s is in full flight, since the 7.8 units
        // of the line take more than 15 s at 0.5 units a second.
        Run(after);
        TapSuperPlane();
        // As on landing, the plane counts as gone at once, before its node is back in the pool.
        EXPECT_FALSE(root->IsSuperPlaneOut());
        EXPECT_TRUE(gc->isOpenPhysicPanel) << "its panel is up";
        TapSuperPlane();  // a second tap on its way out changes nothing
        // Long enough for the take-off wait of the early tap to have fired, and for the plane to
        // shrink and be parked.
        Run(1.0f);
        EXPECT_FALSE(s->isFlying) << "its take-off does not start it again";
        EXPECT_EQ(s->transform()->position().x, 5000.0f) << "parked";
        EXPECT_EQ(Idle("SuperPlane"), planes);
        EXPECT_TRUE(IdleOnce("SuperPlane"));
        // Here the tap differs from a landing, which starts the countdown by itself.
        EXPECT_EQ(Pending("LoopSuperPlaneBuffAppearTime"), 0) << "the countdown waits for the panel";
    }
}

TEST_F(SuperPlaneTest, AfterAResetTheCountdownDoesNotRunWhileTheNextPlaneIsOut) {
    UseLines("Map0", 0, {StraightLine("Map0", "long", {-3.0f, 0.0f}, 40, {5, 30})});
    Start();
    Run(10.0f);
    // The countdown has been running for about ten seconds here, so the reset meets a live timer
    // entry.
    gc->ClearPlayerData();  // while the countdown runs
    ASSERT_TRUE(RunUntil([&] { return root->IsSuperPlaneOut(); }, 61.0f));
    int frames = 0, counting = 0;
    // The loop ends when the plane lands, or after 60 s at 60 frames a second if it never does.
    for (; root->IsSuperPlaneOut() && frames < 60 * 60; ++frames) {
        Frames(1);
        // The plane is checked again after the frame has run, because the landing frame itself
        // starts the countdown and must not be counted.
        counting += Pending("LoopSuperPlaneBuffAppearTime") > 0 && root->IsSuperPlaneOut();
    }
    EXPECT_GT(frames, 60 * 10) << "it flew its line";
    EXPECT_FALSE(root->IsSuperPlaneOut()) << "and landed";
    EXPECT_EQ(counting, 0) << "no countdown, so no second plane, while it was out";
}

}  // namespace
