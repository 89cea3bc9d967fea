// The shortcuts drive the right property and only it; rotation takes the short way; the shake ends
// where the object would be without it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Vector3;

// Each test starts a tween shortcut on a transform, a renderer or a UI component, steps the
// fixture a set number of frames and reads the property back. The counts follow sixty frames a
// second, so a 0.5-second tween is read after 30 frames. Tests that look at the path, not just its
// end, set a linear ease so that the halfway value is the plain average. Shakes are checked by
// their bounds, their final position and their generated offsets.
class TweenShortcutsTest : public testsupport::EngineFixture {};

void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(TweenShortcutsTest, MovesInWorldAndLocalSpace) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    auto* obj = engine::GameObject::Create("Obj", parent->transform());
    obj->transform()->SetLocalPosition({1, 2, 0});

    // The target is in world space and the parent stands at x 10, so arriving at world x 12 means
    // a local x of 12 - 10 = 2.
    engine::DOMove(obj->transform(), {12, 5, 0}, 0.5f);
    Frames(30);
    ExpectVec(obj->transform()->position(), {12, 5, 0});
    ExpectVec(obj->transform()->localPosition(), {2, 5, 0});

    engine::DOLocalMove(obj->transform(), {0, 0, 0}, 0.5f);
    Frames(30);
    ExpectVec(obj->transform()->position(), {10, 0, 0});

    // Both tweens run at once: the child's world height goes to 7 while the parent carries it from
    // x 10 to 11. A height tween that also wrote x would hold the child at 10.
    engine::DOMoveY(obj->transform(), 7.0f, 0.5f);
    engine::DOLocalMoveX(parent->transform(), 11.0f, 0.5f);
    Frames(30);
    ExpectVec(obj->transform()->position(), {11, 7, 0});
}

TEST_F(TweenShortcutsTest, MoveYHalfwayChangesOnlyTheHeight) {
    auto* obj = engine::GameObject::Create("Obj");
    obj->transform()->SetPosition({3, 2, 1});
    engine::DOMoveY(obj->transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    ExpectVec(obj->transform()->position(), {3, 3, 1});
}

TEST_F(TweenShortcutsTest, ScaleAndUniformScale) {
    auto* obj = engine::GameObject::Create("Obj");
    engine::DOScale(obj->transform(), Vector3{2, 3, 0}, 0.2f);
    Frames(12);
    ExpectVec(obj->transform()->localScale(), {2, 3, 0});
    engine::DOScale(obj->transform(), 0.5f, 0.2f);
    Frames(12);
    ExpectVec(obj->transform()->localScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(TweenShortcutsTest, RotationTakesTheShortWayRound) {
    struct Case {
        // The halfway angle is the start plus half of the shortest turn, left unwrapped: 350 to 10
        // is +20 and passes 360, -170 to 170 is -20 and passes -180, and 720 equals 0, so nothing
        // turns.
        float from, to, halfway;
    } cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 90, 45}, {-170, 170, -180}, {0, 720, 0}};
    for (const auto& c : cases) {
        auto* obj = engine::GameObject::Create("Turner");
        obj->transform()->SetEulerZ(c.from);
        engine::DORotate(obj->transform(), {0, 0, c.to}, 1.0f).SetEase(Ease::Linear);
        Frames(30);
        EXPECT_NEAR(obj->transform()->eulerZ(), c.halfway, 1e-2f) << c.from << " -> " << c.to;
        Frames(30);
        // The final angle may differ from the target by whole turns: 350 to 10 ends at 370, and
        // 370 - 10 leaves a remainder of 0. Rounding can leave 359.999 instead, so a remainder
        // over 180 is measured from 360.
        float end = std::fmod(obj->transform()->eulerZ() - c.to, 360.0f);
        EXPECT_NEAR(std::fabs(end) > 180 ? 360 - std::fabs(end) : std::fabs(end), 0.0f, 1e-2f);
    }
}

TEST_F(TweenShortcutsTest, LocalRotationUnderATurnedParent) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalEulerZ(30);
    auto* obj = engine::GameObject::Create("Obj", parent->transform());
    engine::DOLocalRotate(obj->transform(), {0, 0, 60}, 0.5f);
    Frames(30);
    EXPECT_NEAR(obj->transform()->localEulerZ(), 60, 1e-3f);
    EXPECT_NEAR(obj->transform()->eulerZ(), 90, 1e-3f);
}

TEST_F(TweenShortcutsTest, FadesMoveOnlyAlphaAndColoursMoveEveryChannel) {
    auto* obj = engine::GameObject::Create("Obj");
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    auto* mesh = obj->AddComponent<engine::TextMesh>();
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    auto* ui = engine::GameObject::Create("UI", nullptr, true);
    auto* image = ui->AddComponent<engine::Image>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
    mesh->color = {0.9f, 0.1f, 0.3f, 1.0f};
    image->color = {0.5f, 0.5f, 0.5f, 0.0f};

    engine::DOFade(sprite, 0.0f, 0.5f).SetEase(Ease::Linear);
    engine::DOFade(mesh, 0.25f, 0.5f);
    engine::DOFade(group, 0.0f, 0.5f);
    engine::DOFade(image, 1.0f, 0.5f);
    Frames(15);
    // Fifteen of the thirty frames take a linear fade from 1 to 0.5. The other channels are
    // compared exactly, because a fade must not touch them even by a rounding error.
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(sprite->color.r, 0.2f);
    EXPECT_EQ(sprite->color.g, 0.4f);
    EXPECT_EQ(sprite->color.b, 0.6f);
    Frames(15);
    EXPECT_FLOAT_EQ(mesh->color.a, 0.25f);
    EXPECT_EQ(mesh->color.r, 0.9f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(image->color.r, 0.5f);

    engine::DOColor(sprite, Color{1, 0, 0, 0.5f}, 0.5f);
    engine::DOColor(image, Color{0, 1, 0, 1}, 0.5f);
    engine::DOColor(mesh, Color{0, 0, 1, 1}, 0.5f);
    Frames(30);
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(image->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(mesh->color, (Color{0, 0, 1, 1}));
}

TEST_F(TweenShortcutsTest, AnchoredPositionWithAndWithoutDepth) {
    auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    auto* obj = engine::GameObject::Create("Cell", canvas->transform(), true);
    auto* rt = obj->rectTransform();
    engine::DOAnchorPos(rt, {40, -20}, 0.5f);
    Frames(30);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{40, -20}));
    // The first two numbers go to the anchored position, the third to the local z.
    engine::DOAnchorPos3D(rt, {0, 100, -5}, 0.5f);
    Frames(30);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{0, 100}));
    EXPECT_FLOAT_EQ(rt->localPosition().z, -5.0f);
}

TEST_F(TweenShortcutsTest, MissingTargetLogsAndGivesAnEmptyHandle) {
    engine::LogCapture log;
    int done = 0;
    // The cast picks the transform overload for the null. Chaining on the empty handle must be
    // harmless, and the callback must stay silent through 70 frames, ten more than the one-second
    // duration.
    engine::Tweener t = engine::DOScale(static_cast<engine::Transform*>(nullptr), 1.0f, 1.0f).OnComplete([&] { ++done; });
    EXPECT_FALSE(t);
    EXPECT_TRUE(log.Contains("DOScale"));
    engine::DOFade(static_cast<engine::SpriteRenderer*>(nullptr), 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(70);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenShortcutsTest, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->transform()->SetPosition({1, 6, 0});
    int done = 0;
    engine::DOShakePosition(cam->transform(), 0.2f, {0.05f, 0.05f, 0}, 10, 90, false, true).OnComplete([&] { ++done; });
    bool moved = false;
    // 0.2 seconds are 12 frames, so the loop covers the 11 before the end. The z strength is 0,
    // which is why z is compared exactly.
    for (int i = 0; i < 11; ++i) {
        Frames(1);
        Vector3 p = cam->transform()->position();
        EXPECT_LE(std::fabs(p.x - 1), 0.05f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 6), 0.05f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
        // Without this a shake that did nothing would pass the bounds.
        if (engine::Vector3::Distance(p, {1, 6, 0}) > 1e-3f) moved = true;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    ExpectVec(cam->transform()->position(), {1, 6, 0}, 1e-5f);
}

TEST_F(TweenShortcutsTest, ShakeAddsToOtherMovementAndOverlappingShakesDoNotDrift) {
    auto* cam = engine::GameObject::Create("Main Camera");
    engine::DOShakePosition(cam->transform(), 0.5f, {1, 1, 0});
    Frames(5);
    engine::DOShakePosition(cam->transform(), 0.5f, {1, 1, 0});
    Frames(5);
    // Meanwhile something else moves the camera.
    cam->transform()->SetPosition(cam->transform()->position() + Vector3{2, 0, 0});
    // The shakes last until frames 30 and 35, and this runs to frame 70. Each must take back just
    // its own offset: a shake that restored a remembered start would undo the move by 2 or keep
    // part of the other's offset.
    Frames(60);
    ExpectVec(cam->transform()->position(), {2, 0, 0}, 1e-4f);
}

TEST_F(TweenShortcutsTest, ShakeOffsetsFadeOutAndRepeatWithTheSeed) {
    auto offsets = [] {
        // Seeding at the start of each run gives both runs the same random numbers, so their
        // waypoints can be compared for equality.
        engine::Random::InitState(7);
        auto* obj = engine::GameObject::Create("Shaken");
        auto core = std::make_shared<engine::ShakeTween>();
        core->getter = [obj] { return obj->transform()->position(); };
        core->setter = [obj](Vector3 v) { obj->transform()->SetPosition(v); };
        core->duration = 1.0f;
        core->strength = {1, 1, 0};
        core->link = obj;
        engine::TweenManager::Instance().Add(core);
        Frames(1);
        return core->waypoints();
    };
    auto a = offsets();
    auto b = offsets();
    // Eleven points bound ten segments; the assertion also guards the fixed indices 1 and 9 below.
    ASSERT_EQ(a.size(), 11u) << "vibrato 10 for one second: ten segments";
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.front(), Vector3{});
    EXPECT_EQ(a.back(), Vector3{});
    EXPECT_GT(a[1].Magnitude(), a[9].Magnitude()) << "fading out";
    // The zero offsets at both ends have no direction, so the pairs run from 1 and 2 up to 8 and
    // 9. A dot product of about zero or less means a turn of at least 90 degrees.
    for (std::size_t i = 2; i + 1 < a.size(); ++i)
        EXPECT_LT(engine::Vector2::Dot(a[i - 1], a[i]), 1e-4f) << "each offset turns away from the last, " << i;
}

}  // namespace
