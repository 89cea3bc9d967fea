// The orthographic camera: conversions between screen pixels and world units, and which camera is
// the main one.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

// Checks an orthographic camera against hand-computed points and then which camera counts as the
// main one. Conversions depend on the camera's position, its orthographic size and the shared
// screen size, so SetUp fixes the screen at 540 x 960 for every test. The main-camera test walks
// one pair of cameras through tagging, disabling, deactivating and destroying, and each step
// builds on the state left by the one before.
class CameraTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(540, 960);
    }
    // `size` is half the visible height in world units, so the default of 5 shows 10 units.
    Camera* MakeCamera(const char* name, Vector3 pos, float size = 5.0f) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(pos);
        auto* cam = obj->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

// Compares each component within a small tolerance, because the conversions round in float.
void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    Camera* cam = MakeCamera("Main Camera", {3.0f, 4.0f, -10.0f});
    // 960 pixels show 10 units: 96 pixels to the unit; the screen centre is the camera's position.
    struct Case {
        Vector3 screen;
        Vector3 world;
    } cases[] = {
        {{270, 480, 10}, {3, 4, 0}},
        {{0, 0, 10}, {3 - 2.8125f, -1, 0}},
        {{540, 960, 10}, {3 + 2.8125f, 9, 0}},
        {{366, 672, 10}, {4, 6, 0}},
    };
    // Last row: 366 is 96 pixels right of centre, one unit, so x is 3 + 1 = 4; 672 is 192 above
    // it, two units, so y is 4 + 2 = 6. The screen z is the distance in front of the camera: -10 +
    // 10 = 0.
    for (const auto& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
    // Viewport points run from 0 to 1 across the screen, while z stays a distance in world units.
    ExpectNear(cam->WorldToViewportPoint({3, 4, 0}), {0.5f, 0.5f, 10});
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {3 + 2.8125f, 9, 0});
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
    engine::Rect r = cam->WorldRect();
    EXPECT_NEAR(r.x, 3 - 2.8125f, 1e-4f);
    EXPECT_NEAR(r.height, 10.0f, 1e-4f);

    // A larger orthographic size shows more of the world.
    cam->orthographicSize = 6.3f;
    // The middle of the top edge lies exactly one orthographic size above the camera.
    ExpectNear(cam->ScreenToWorldPoint({270, 960, 10}), {3, 4 + 6.3f, 0});
    // The screen size is read every time (window resized).
    engine::Screen::SetSize(1080, 1920);
    // Both sides doubled, so the aspect is still 0.5625 and the corner is 6.3 * 0.5625 to the
    // right.
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 10}), {3 + 6.3f * 0.5625f, 4 + 6.3f, 0});
    // A nonsense size does not divide by zero.
    cam->orthographicSize = 0.0f;
    Vector3 p = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstLiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", {});
    Camera* second = MakeCamera("second", {});
    // Without a tag, the camera created first wins.
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->tag = "MainCamera";
    // The tag outranks creation order.
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    // A disabled camera is passed over even when tagged.
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again before it is destroyed, so only the destruction can explain the null below;
    // the first camera is still inactive.
    second->SetEnabled(true);
    GameObject::Destroy(second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is gone at once";
    Frames(1);
    first->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, SettingsFromATemplate) {
    GameObject* obj = GameObject::Create("cam");
    auto* cam = obj->AddComponent<Camera>();
    cam->Configure(nlohmann::json::parse(R"({"orthographicSize": 6, "backgroundColor": "#102030"})"));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
    // The middle hex pair is green: 0x20 is 32, about 0.125 of full.
    EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.0f, 1e-3f);
    cam->Configure(nlohmann::json::parse(R"({"orthographicSize": -1})"));
    // The fallback is 5, not the 6 set by the previous call.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f) << "a size below zero falls back to the default";
}

}  // namespace
