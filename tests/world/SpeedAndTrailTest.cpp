// Distance per physics step and trail life by Speed level, tower speed-up and boosts; the spacing of
// the route-line points; the three-second tower speed-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

using worldtest::WorldFixture;

// Compares a plane's step, trail life and route-line interval with tables of situations, then
// watches a plane in real flight. SetUp builds a game in Map1 with one straight line at tower 0
// and keeps that tower's first plane and the city's controller. The table tests write their inputs
// through Situation and call the plane's method at once, with no frame in between that could
// change them. The flight tests run frames and first wait until the plane is flying.
class SpeedAndTrailTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        UnlockCities(3);
        UseLines("Map1", 0, {StraightLine("Map1", "0", {0.0f, 0.0f}, 40, {3, 30})});
        // Start in the middle city: both neighbours count as near.
        Record(2).UnLock = false;
        StartGame();
        plane = Planes("Map1", 0).at(0);
        controller = City("Map1");
    }
    // Puts the plane in a situation: its city (and position), the Speed level and the boosts.
    void Situation(const std::string& city, int cityId, int speedLevel, float plusSpeed, int speedMutil, int specialMutil) {
        // Only the plane's own data names the other city: the Speed level still goes into Map1's
        // controller. All six inputs are written each time, so nothing is left over from the case
        // before.
        plane->_planeItemData.currentCity = city;
        plane->_planeItemData.currentCityId = cityId;
        controller->mineGameCityData.currentSpeedLevel = speedLevel;
        plane->_plusSpeed(plusSpeed);
        root->speedMutil = speedMutil;
        root->specialMutil = specialMutil;
    }
    PlaneItem* plane = nullptr;
    PlaneController* controller = nullptr;
};

TEST_F(SpeedAndTrailTest, StepAndTrailLifeFollowTheCityTheLevelAndTheBoosts) {
    struct Case { const char* what; const char* city; int cityId; int level; float plus; int speed; int special; float step; float trail; };
    // The step grows by 0.002 a level: level 5 gives 0.01 + 4 * 0.002 = 0.018. The trail loses 26
    // times the step's excess over 0.01, here 2 - 26 * 0.008 = 1.792. A speed-up or boost replaces
    // both values instead of scaling them.
    const Case cases[] = {
        {"base", "Map1", 1, 1, 1.0f, 1, 1, 0.01f, 2.0f},
        {"Speed level 5", "Map1", 1, 5, 1.0f, 1, 1, 0.018f, 1.792f},
        {"Speed level 20", "Map1", 1, 20, 1.0f, 1, 1, 0.048f, 2.0f - 26.0f * 0.038f},
        {"tower speed-up", "Map1", 1, 5, 0.1f, 1, 1, 0.1f, 0.3f},
        {"Speed boost", "Map1", 1, 5, 1.0f, 2, 1, 0.1f, 0.3f},
        {"Special boost", "Map1", 1, 5, 1.0f, 1, 5, 0.12f, 0.3f},
        {"Speed wins over Special", "Map1", 1, 1, 1.0f, 2, 5, 0.1f, 0.3f},
        {"another city ignores boosts", "Map0", 0, 5, 0.1f, 2, 5, 0.018f, 1.792f},
        {"the third city trails longer", "Map2", 2, 1, 1.0f, 1, 1, 0.01f, 2.5f},
        {"the third city at level 5", "Map2", 2, 5, 1.0f, 1, 1, 0.018f, 2.5f - 26.0f * 0.008f},
    };
    for (const Case& c : cases) {
        Situation(c.city, c.cityId, c.level, c.plus, c.speed, c.special);
        plane->PlaneSpeedAndTrailRendererTime();
        EXPECT_NEAR(plane->moveSpeed, c.step, 1e-6f) << c.what;
        EXPECT_NEAR(plane->trailRenderer->time, c.trail, 1e-5f) << c.what;
    }
}

TEST_F(SpeedAndTrailTest, RouteLinePointsComeFasterWithSpeed) {
    struct Case { const char* what; const char* city; int level; float plus; int speed; int special; float interval; };
    const Case cases[] = {
        {"base", "Map1", 1, 1.0f, 1, 1, 0.1f},
        {"another city", "Map0", 20, 0.1f, 2, 5, 0.1f},
        {"tower speed-up", "Map1", 1, 0.1f, 1, 1, 0.02f},
        {"Speed level above 13", "Map1", 14, 1.0f, 1, 1, 0.02f},
        {"Speed level 13", "Map1", 13, 1.0f, 1, 1, 0.1f},
        {"Speed boost", "Map1", 1, 1.0f, 2, 1, 0.05f},
        {"Special boost", "Map1", 1, 1.0f, 1, 5, 0.05f},
    };
    for (const Case& c : cases) {
        Situation(c.city, 1, c.level, c.plus, c.speed, c.special);
        // Starting each case at point 1 means that one call must leave the index at 2.
        plane->currentPlaneTrailIndex = 1;
        plane->MovePlaneTrail();
        EXPECT_FLOAT_EQ(plane->trailTime, c.interval) << c.what;
        EXPECT_EQ(plane->currentPlaneTrailIndex, 2) << c.what;
    }
}

TEST_F(SpeedAndTrailTest, ATowerSpeedUpLastsThreeSecondsWithItsEffect) {
    ASSERT_TRUE(RunUntil([&] { return plane->isFlying; }, 1.0f));
    controller->mineGameCityData.currentSpeedLevel = 1;
    controller->AddPlaneSpeed(0);
    EXPECT_FLOAT_EQ(plane->_plusSpeed(), 0.1f);
    // Read before any frame runs, so the whole second counts. The tolerance of 0.3 is three steps
    // of 0.1; at level 1's normal step of 0.01 the plane would move only 0.5.
    const float x0 = plane->transform()->localPosition().x;
    Run(1.0f);
    EXPECT_TRUE(plane->effect->isPlaying());
    EXPECT_NEAR(plane->transform()->localPosition().x - x0, 50 * 0.1f, 0.3f) << "0.1 per step, 50 steps a second";
    Run(2.05f);
    EXPECT_FLOAT_EQ(plane->_plusSpeed(), 1.0f) << "back to normal after three seconds";
    EXPECT_FALSE(plane->effect->isPlaying());
    EXPECT_FLOAT_EQ(plane->timer, 0.0f);
}

TEST_F(SpeedAndTrailTest, PlanesOfTheCurrentCityShowTheEffectWhileASpeedBoostRuns) {
    ASSERT_TRUE(RunUntil([&] { return plane->isFlying; }, 1.0f));
    GameDataUtils::speedBuff_All.buffRemainTime = 30;
    Run(0.1f);
    EXPECT_TRUE(plane->effect->isPlaying());
    GameDataUtils::speedBuff_All.buffRemainTime = 0;
    Run(0.1f);
    EXPECT_FALSE(plane->effect->isPlaying());
}

}  // namespace

namespace {

using worldtest::WorldFixture;

// Has no SetUp of its own, because the test must set lines and the Speed level before StartGame.
class RouteLineSchedulingTest : public WorldFixture {};

// A plane of a neighbour city at a high Speed level lands before its route line is drawn (one point
// every 0.1 s); each new flight must replace that drawing, not add to the scheduler.
TEST_F(RouteLineSchedulingTest, FlightAfterFlightThePlaneKeepsOneRouteLineEntry) {
    UnlockCities(2);
    // Thirty points span 5.8 units. At level 20's step of 0.048 that is about 121 steps, or 2.4 s,
    // while drawing 30 points at 0.1 s each takes about 3 s.
    UseLines("Map0", 0, {StraightLine("Map0", "0", {0.0f, 0.0f}, 30, {3})});
    Record(0).currentSpeedLevel = 20;
    StartGame();  // in Map1, the last open city
    root->OpenCityStation("Map0");
    PlaneItem* plane = Planes("Map0", 0).at(0);
    root->OpenCityStation("Map1");
    int flights = 0;
    bool wasFlying = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        if (plane->isFlying && !wasFlying) ++flights;
        wasFlying = plane->isFlying;
        const int entries = gc->mLogicScheduler.Pending(plane->TrailKey());
        ASSERT_LE(entries, 1) << "after " << flights << " flights";
    }
    // Without enough flights the check in the loop would prove nothing: a plane that never took
    // off would pass it too.
    EXPECT_GE(flights, 8);
}

}  // namespace
