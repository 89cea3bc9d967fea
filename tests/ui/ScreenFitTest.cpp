// Screen adaptation: the camera size of known tall phones, and the collider fitted to its rectangle.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "ui/widgets/SelfAdaption.h"
#include "ui/widgets/UICanvasAdptiveCom.h"

namespace {

using engine::GameObject;

// The screen size is global to the engine, so it is put back to 1080 x 1920 after each test;
// otherwise the size of the last case would leak into whatever runs next.
class ScreenFitTest : public testsupport::EngineFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        EngineFixture::TearDown();
    }
};

// The size is matched exactly, not by aspect ratio: 1440x2560 and 1080x1920 are both 9:16, yet the
// first gives 5.2 and the second keeps 4.5. Turning 1125x2436 on its side matches nothing and also
// leaves the camera alone.
TEST_F(ScreenFitTest, CameraSizeByExactScreenSize) {
    struct Case {
        int w, h;
        float size;
    } cases[] = {{1125, 2436, 6.3f}, {720, 1520, 6.3f}, {1080, 2248, 6.3f}, {1080, 2316, 6.3f},
                 {720, 1344, 6.0f},  {1080, 2160, 6.0f}, {1440, 2880, 6.0f}, {1440, 2560, 5.2f},
                 {720, 1280, 4.5f},  {1080, 1920, 4.5f}, {750, 1366, 4.5f},  {800, 1280, 4.5f},
                 {2436, 1125, 4.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        auto* camObj = GameObject::Create("Main Camera");
        // The tag has to be there before the fitting component is added, since mainCamera is
        // already expected to be set before any frame has run.
        camObj->tag = "MainCamera";
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->orthographicSize = 4.5f;  // as the scene set it
        auto* canvasObj = GameObject::Create("UI_Canvas", nullptr, true);
        canvasObj->AddComponent<engine::Canvas>();
        auto* fit = canvasObj->AddComponent<UICanvasAdptiveCom>();
        EXPECT_EQ(fit->mainCamera, cam);
        EXPECT_NE(fit->scaler, nullptr);
        EXPECT_FLOAT_EQ(cam->orthographicSize, 4.5f) << "only before the first frame";
        Frames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
        // Both objects go, with a frame to finish it, before the next row, whose component must
        // find its own new camera.
        GameObject::Destroy(camObj);
        GameObject::Destroy(canvasObj);
        Frames(1);
    }
}

// The size is one that would change a camera to 6.3, so the frame reaches the adaptation with no
// camera to apply it to and must pass quietly.
TEST_F(ScreenFitTest, NoCameraNoChange) {
    engine::Screen::SetSize(1125, 2436);
    auto* fit = GameObject::Create("UI_Canvas", nullptr, true)->AddComponent<UICanvasAdptiveCom>();
    EXPECT_EQ(fit->mainCamera, nullptr);
    Frames(1);
}

TEST_F(ScreenFitTest, ColliderTakesTheRectangleSizeOnce) {
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    auto* button = GameObject::Create("Tower", canvas->transform(), true);
    button->rectTransform()->sizeDelta = {200, 80};
    auto* box = button->AddComponent<engine::BoxCollider2D>();
    button->AddComponent<SelfAdaption>();
    Frames(1);
    EXPECT_EQ(box->size, (engine::Vector2{200, 80}));
    button->rectTransform()->sizeDelta = {50, 50};
    Frames(1);
    EXPECT_EQ(box->size, (engine::Vector2{200, 80})) << "only before the first frame";
}

// The target has no rectangle of its own, so 30 x 60 can come only from the assigned one. The
// second object has a rectangle but no collider: the frame must pass and the field stay null.
TEST_F(ScreenFitTest, AssignedRectangleAndColliderWinAndMissingOnesAreSkipped) {
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    auto* source = GameObject::Create("Source", canvas->transform(), true);
    source->rectTransform()->sizeDelta = {30, 60};
    auto* target = GameObject::Create("Target");
    auto* box = target->AddComponent<engine::BoxCollider2D>();
    auto* fit = target->AddComponent<SelfAdaption>();
    fit->_TagetRect = source->rectTransform();
    Frames(1);
    EXPECT_EQ(box->size, (engine::Vector2{30, 60}));

    auto* bare = GameObject::Create("Bare", canvas->transform(), true);
    auto* noBox = bare->AddComponent<SelfAdaption>();
    Frames(1);
    EXPECT_EQ(noBox->_BoxCollider, nullptr);
}

}  // namespace
