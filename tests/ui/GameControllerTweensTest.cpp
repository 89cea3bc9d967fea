// The game object's one-off tween helpers and its backward/stop animation helpers.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Runs the controller's tween and animation helpers frame by frame and checks the end values and
// when the callbacks fire. Each test builds its own objects, starts a helper, steps the frames and
// counts callbacks through captured locals. Frames run at 60 per second, so 0.5 seconds is 30
// frames. The two groups treat absent input differently: a tween without a target logs and never
// calls back, while a backward animation that cannot play calls back at once so the caller can go
// on.
class GameControllerTweensTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
    }
    GameController* gc = nullptr;
};

TEST_F(GameControllerTweensTest, DoScaleFlattensTheDepthAndCallsBackOnceAtTheEnd) {
    auto* plane = GameObject::Create("Plane");
    plane->transform()->SetLocalScale({0, 0, 1});
    int done = 0;
    // The target has only x and y, and the depth goes to 0, which is why the object starts with a
    // depth scale of 1. Halfway, after 15 of 30 frames, out-quad gives 1 - 0.5 * 0.5 = 0.75.
    gc->DoScale(plane, {1, 1}, 0.5f, [&] { ++done; });
    Frames(15);
    EXPECT_NEAR(plane->transform()->localScale().x, 0.75f, 1e-3f) << "the library's default ease: out-quad";
    EXPECT_EQ(done, 0);
    Frames(15);
    EXPECT_EQ(plane->transform()->localScale(), (Vector3{1, 1, 0}));
    EXPECT_EQ(done, 1);
    // Running on well past the end shows that the callback does not repeat.
    Frames(30);
    EXPECT_EQ(done, 1);

    gc->DoScale(plane->transform(), {0, 0}, 0.5f, nullptr);  // no callback is fine
    Frames(30);
    EXPECT_EQ(plane->transform()->localScale(), (Vector3{0, 0, 0}));
}

TEST_F(GameControllerTweensTest, DoMoveYAddsToTheCurrentWorldHeight) {
    auto* parent = GameObject::Create("MoneyParent");
    // The parent's height separates world from local values: the text is at world height 2 but
    // local height 1. Adding 0.3 in world space must give 2.3.
    parent->transform()->SetPosition({0, 1, 0});
    auto* text = GameObject::Create("StationMoneyText", parent->transform());
    text->transform()->SetPosition({0.5f, 2, 0});
    int done = 0;
    gc->DoMoveY(text, 0.3f, 1.0f, [&] { ++done; });
    Frames(60);
    EXPECT_NEAR(text->transform()->position().y, 2.3f, 1e-5f);
    EXPECT_FLOAT_EQ(text->transform()->position().x, 0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(GameControllerTweensTest, DoMoveGoesToTheWorldPointAtDepthZero) {
    auto* parent = GameObject::Create("Top");
    parent->transform()->SetPosition({-3, 4, 0});
    auto* trail = GameObject::Create("moneyGainTrail", parent->transform());
    // Starting at world depth 2 makes the move to depth 0 visible, and the offset parent would
    // expose a target taken as local.
    trail->transform()->SetLocalPosition({0, 0, 2});
    int done = 0;
    gc->DoMove(trail->transform(), {1.5f, 9}, 0.8f, [&] { ++done; });
    Frames(48);
    EXPECT_EQ(done, 1);
    Vector3 p = trail->transform()->position();
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);
    EXPECT_NEAR(p.y, 9.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST_F(GameControllerTweensTest, FadesReachTheirAlphaAndCallBack) {
    auto* node = GameObject::Create("StationMoneyText");
    auto* text = GameObject::Create("Text", node->transform())->AddComponent<engine::TextMesh>();
    auto* sprite = GameObject::Create("Image", node->transform())->AddComponent<engine::SpriteRenderer>();
    auto* image = GameObject::Create("Button", nullptr, true)->AddComponent<engine::Image>();
    text->color = {1, 0.5f, 0, 1};
    std::vector<std::string> order;
    gc->DoSpriteFade(sprite, 0.0f, 0.3f, [&] { order.push_back("sprite"); });
    gc->DoTextFade(text, 0.0f, 0.3f, [&] { order.push_back("text"); });
    gc->DoImageFade(image, 0.4f, 0.3f, [&] { order.push_back("image"); });
    // 0.3 seconds is 18 frames, so nothing may have finished after 17. All three end on the next
    // frame, and their callbacks come in the order the fades were started.
    Frames(17);
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"sprite", "text", "image"}));
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0, 0})) << "only the alpha moves";
    EXPECT_FLOAT_EQ(image->color.a, 0.4f);
}

TEST_F(GameControllerTweensTest, FadesFindTheirComponentOnTheObjectOfAnotherComponent) {
    auto* obj = GameObject::Create("Label");
    auto* text = obj->AddComponent<engine::TextMesh>();
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    // Each fade is handed the other component on purpose; it has to look up the kind it needs on
    // the same object.
    gc->DoTextFade(sprite, 0.25f, 0.1f, nullptr);
    gc->DoSpriteFade(text, 0.5f, 0.1f, nullptr);
    Frames(6);
    EXPECT_FLOAT_EQ(text->color.a, 0.25f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
}

TEST_F(GameControllerTweensTest, NothingToTweenLogsAndDoesNotCallBack) {
    engine::LogCapture log;
    int done = 0;
    // The casts choose the overload, since a bare nullptr would fit both the object and the
    // transform version. For the sprite and image fades the target exists, but the controller's
    // object has neither component.
    gc->DoScale(static_cast<GameObject*>(nullptr), {1, 1}, 0.1f, [&] { ++done; });
    gc->DoMoveY(static_cast<engine::Transform*>(nullptr), 1, 0.1f, [&] { ++done; });
    gc->DoMove(static_cast<GameObject*>(nullptr), {1, 1}, 0.1f, [&] { ++done; });
    gc->DoTextFade(nullptr, 0, 0.1f, [&] { ++done; });
    gc->DoSpriteFade(gc, 0, 0.1f, [&] { ++done; });
    gc->DoImageFade(gc, 0, 0.1f, [&] { ++done; });
    Frames(10);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(log.Contains("DoScale"));
    EXPECT_TRUE(log.Contains("DoSpriteFade"));
    EXPECT_TRUE(log.Contains("DoImageFade"));
}

TEST_F(GameControllerTweensTest, DestroyingTheObjectMidTweenDropsTheCallback) {
    auto* plane = GameObject::Create("Plane");
    int done = 0;
    gc->DoScale(plane, {1, 1}, 0.5f, [&] { ++done; });
    Frames(5);
    // The object goes after 5 of 30 frames. The 60 frames that follow are more than the rest of
    // the tween, so a callback that was merely late would still be caught.
    GameObject::Destroy(plane);
    Frames(60);
    EXPECT_EQ(done, 0);
}

// ---- animations --------------------------------------------------------------------------------

engine::Animation* TwoClips(GameObject* obj) {
    auto* anim = obj->AddComponent<engine::Animation>();
    engine::AnimationClip idle;
    idle.name = "idle";
    idle.length = 1.0f;
    // Scale keys are time, x and y. This clip stays at 1, while hello grows from 1 to 2 over half
    // a second, so the scale tells which clip is playing and how far it is.
    idle.scale = {{0.0f, 1, 1}, {1.0f, 1, 1}};
    engine::AnimationClip hello;
    hello.name = "hello";
    hello.length = 0.5f;
    hello.scale = {{0.0f, 1, 1}, {0.5f, 2, 2}};
    // The order fixes the indexes used by defaultClip: 0 is idle and 1 is hello.
    anim->clips = {idle, hello};
    anim->defaultClip = 0;
    return anim;
}

TEST_F(GameControllerTweensTest, BackwardWithoutAnimationOrNameCallsBackAtOnce) {
    int done = 0;
    gc->PlayBackwardAnimation(nullptr, "hello", [&] { ++done; });
    auto* anim = TwoClips(GameObject::Create("Station"));
    gc->PlayBackwardAnimation(anim, "", [&] { ++done; });
    // No frame has run, so both callbacks came from inside the calls.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(anim->isPlaying());
    // A missing callback is accepted on this path too.
    gc->PlayBackwardAnimation(nullptr, "", nullptr);
}

TEST_F(GameControllerTweensTest, BackwardPlaysTheNamedClipFromItsEndAndCallsBackAfterItsLength) {
    auto* obj = GameObject::Create("Station");
    auto* anim = TwoClips(obj);
    int done = 0;
    gc->PlayBackwardAnimation(anim, "hello", [&] { ++done; });
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->speed, -1.0f);
    // Playback starts at the clip's length with speed -1, and the pose is applied at once, before
    // any frame runs.
    EXPECT_FLOAT_EQ(anim->time, 0.5f);
    EXPECT_EQ(obj->transform()->localScale().x, 2.0f) << "shows the clip's end first";
    EXPECT_EQ(anim->defaultClip, 0) << "the default clip stays the default";
    Frames(15);
    // After 15 frames, 0.25 seconds remain of the clip, halfway between scales 1 and 2.
    EXPECT_NEAR(obj->transform()->localScale().x, 1.5f, 0.02f) << "running backwards";
    Frames(15);
    EXPECT_EQ(done, 0) << "the scheduler entry comes due after the clip's 30 ticks";
    // The callback arrives on frame 31, one after the clip's own 30. Code that chains on it should
    // not count on the exact clip length.
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 1.0f);
}

TEST_F(GameControllerTweensTest, BackwardOfAMissingClipLogsAndCallsBack) {
    engine::LogCapture log;
    auto* anim = TwoClips(GameObject::Create("Station"));
    int done = 0;
    gc->PlayBackwardAnimation(anim, "wave", [&] { ++done; });
    // An unknown name still completes the call immediately, and the log names the clip.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("wave"));
}

TEST_F(GameControllerTweensTest, StopHoldsTheDefaultClipAtItsFirstFrame) {
    auto* obj = GameObject::Create("Station");
    auto* anim = TwoClips(obj);
    anim->defaultClip = 1;  // "hello" is the default here
    gc->PlayForwardAnimation(anim, "hello", nullptr);
    Frames(10);
    // Stopping the default clip rewinds it and sets its speed to 0. It still reports that it is
    // playing, so isPlaying alone does not tell a held clip from a running one.
    gc->StopAnimation(anim, "hello");
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->time, 0.0f);
    EXPECT_EQ(anim->speed, 0.0f);
    Frames(30);
    EXPECT_EQ(anim->time, 0.0f);
    EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 1.0f) << "held at the first frame";
}

TEST_F(GameControllerTweensTest, StopOfAnotherClipStartsTheDefaultFromItsStart) {
    auto* obj = GameObject::Create("Station");
    auto* anim = TwoClips(obj);
    gc->PlayBackwardAnimation(anim, "hello", nullptr);
    Frames(5);
    // Here idle is the default, so stopping hello switches to idle from time 0. The speed must
    // return to 1, because the backward run had left it at -1.
    gc->StopAnimation(anim, "hello");
    EXPECT_EQ(anim->time, 0.0f);
    EXPECT_EQ(anim->speed, 1.0f);
    Frames(30);
    // 30 frames take idle to 0.5 of its 1 second, which shows that it runs instead of being held.
    EXPECT_NEAR(anim->time, 0.5f, 1e-3f) << "the default clip plays on";
    // A null animation or an empty name leaves everything alone; otherwise the time would have
    // jumped back to 0.
    gc->StopAnimation(nullptr, "hello");
    gc->StopAnimation(anim, "");
    EXPECT_NEAR(anim->time, 0.5f, 1e-3f) << "nothing given, nothing changes";
}

}  // namespace
