// Camera control: drags through the pointer input pan, arm the next city and glide to it.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "world/CameraController.h"
#include "world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

// Start opens a number of cities and fetches the camera controller, which P and CityY read. Drag
// leaves the finger down, so a test can look at the armed or stretched state before Release lets
// the camera glide or spring back. Distances are checked from the city's own height, with the
// band's half size of 2.0 by 2.4 units.
class CameraControllerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
    }
    void Start(int openCities) {
        UnlockCities(openCities);
        StartGame();
        cam = gc->_cameraController;
        ASSERT_NE(cam, nullptr);
        Frames(2);
    }
    engine::Vector3 P() const { return cam->transform()->position(); }
    float CityY(int i) const { return cam->mapTransforms[static_cast<std::size_t>(i)]->transform()->position().y; }

    /// Presses at `at`, then moves the pointer by `step` pixels a frame for `frames` frames.
    void Drag(engine::Vector2 at, engine::Vector2 step, int frames) {
        engine::Input::FeedPointerDown(at);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            at += step;
            engine::Input::FeedPointerMove(at);
            Frames(1);
        }
        // Release lifts the finger here, so it adds no movement of its own.
        pointer = at;
    }
    void Release() {
        engine::Input::FeedPointerUp(pointer);
        Frames(1);
    }

    CameraController* cam = nullptr;
    engine::Vector2 pointer{};
};

TEST_F(CameraControllerTest, TheLastOpenCityIsWhereTheCameraStarts) {
    Start(2);
    EXPECT_EQ(cam->mapTransforms.size(), 7u);
    EXPECT_EQ(cam->currentLevel, 1);
    EXPECT_EQ(cam->vec2Distance, (engine::Vector2{2.0f, 2.4f}));
    EXPECT_FLOAT_EQ(cam->moveSpeed, 0.07f);
    EXPECT_NEAR(P().y, CityY(1) + 1.0f, 1e-4);
    EXPECT_EQ(P().z, 0.0f);
}

TEST_F(CameraControllerTest, ADragUpPastTheTopArmsTheNextCityAndTheReleaseGlidesThere) {
    Start(1);
    ASSERT_EQ(cam->currentLevel, 0);
    // The finger moves down the screen: the view follows, the camera rises.
    Drag({540, 1500}, {0, -12}, 110);
    // The finger went 110 times 12, or 1320 pixels, from y = 1500 down to 180. The next city is
    // armed one unit beyond the band's top edge of 2.4.
    EXPECT_TRUE(cam->isNext) << "camera at " << P().y;
    EXPECT_FLOAT_EQ(cam->jumpCityAlpha, 1.0f);
    EXPECT_GE(P().y, CityY(0) + 2.4f + 1.0f);
    Release();
    EXPECT_TRUE(RunUntil([&] { return cam->currentLevel == 1; }, 5.0f));
    EXPECT_FALSE(cam->isNext);
    EXPECT_FALSE(cam->isMoveing);
    EXPECT_GE(P().y, CityY(1) + 1.0f);
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map1") << "the release opened the next city";
}

TEST_F(CameraControllerTest, AShortDragSpringsBackInsideTheBand) {
    Start(1);
    // 400 pixels are enough to pass the top edge but too few to arm the next city.
    Drag({540, 1200}, {0, -10}, 40);
    EXPECT_FALSE(cam->isNext);
    float top = CityY(0) + 2.4f;
    ASSERT_GT(P().y, top) << "the drag went past the top edge";
    Release();
    EXPECT_TRUE(RunUntil([&] { return P().y < top + 0.01f; }, 5.0f));
    EXPECT_EQ(cam->currentLevel, 0);
    EXPECT_FLOAT_EQ(cam->moveSpeed, cam->moveSpeedInPhone);
}

TEST_F(CameraControllerTest, HorizontalDragsStayWithinTheBand) {
    Start(1);
    // 2 is the band's half width. The moves add up to 2400 pixels and then 4800 the other way, far
    // more than the 1080 of the screen, so the limit has to stop the camera.
    Drag({200, 900}, {40, 0}, 60);
    EXPECT_LE(P().x, 2.0f + 1e-4f);
    Drag({900, 900}, {-40, 0}, 120);
    EXPECT_GE(P().x, -2.0f - 1e-4f);
    Release();
}

TEST_F(CameraControllerTest, TheLastCityNeverArmsANextCity) {
    Start(7);
    ASSERT_EQ(cam->currentLevel, 6);
    // 1800 pixels, more than the 1320 that arm the next city from the first one. Level 6 is the
    // last of the seven, so there is nothing to arm.
    Drag({540, 1800}, {0, -15}, 120);
    EXPECT_FALSE(cam->isNext);
    EXPECT_FLOAT_EQ(cam->moveSpeed, cam->SlowSpeed()) << "vertical drags above the edge stay stiff";
    Release();
}

TEST_F(CameraControllerTest, TheFirstCityHasNoPreviousCity) {
    Start(1);
    Drag({540, 400}, {0, 15}, 100);
    EXPECT_FALSE(cam->isPrevious);
    Release();
    EXPECT_TRUE(RunUntil([&] { return P().y >= cam->specialPositionY - 0.01f; }, 5.0f)) << "springs back above 0.94";
}

TEST_F(CameraControllerTest, WithTheRatingPanelOpenNothingMoves) {
    Start(1);
    GameDataUtils::isInUIEvaluatePanel = true;
    // A value unlike the usual 0.07, so a reset of the factor on release would show.
    cam->moveSpeed = 0.5f;
    engine::Vector3 before = P();
    Drag({540, 1500}, {0, -12}, 60);
    Release();
    EXPECT_EQ(P(), before);
    EXPECT_FLOAT_EQ(cam->moveSpeed, 0.5f) << "a release does not reset the factor";
    // The flag is static and would otherwise outlast this test.
    GameDataUtils::isInUIEvaluatePanel = false;
}

TEST_F(CameraControllerTest, LerpCameraMovesAtMostFiveUnitsTowardTheCity) {
    Start(3);
    // The level changes at once, but a single call moves the camera only part of the way: from one
    // unit above the third city to four units below it.
    cam->LerpCamera(0);
    EXPECT_EQ(cam->currentLevel, 0);
    EXPECT_NEAR(P().y, CityY(2) + 1.0f - 5.0f, 1e-3);
}

}  // namespace
