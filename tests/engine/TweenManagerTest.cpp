// The tween runner on the virtual clock: timing, default ease, completion, auto-kill, unscaled time,
// delays, loops, kills, and tweens whose objects are destroyed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::Tweener;

// Steps tweens on a virtual clock of sixty frames per second and reads the moved values between
// steps. Making a tween only registers it; Frames then advances it, passes eased values to its
// setter, runs its completion and drops it unless it is kept. Tweens made by Value all move the
// fixture's one float, so tests running two at once give the other a local of its own. The manager
// is a shared instance, so its counts cover every tween alive in the test.
class TweenManagerTest : public testsupport::EngineFixture {
protected:
    // The time scale is global and one test leaves it at 2, so it is put back before the next test
    // runs.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
    /// A float 0 -> `end` through getter and setter.
    Tweener Value(float end, float duration) {
        // Both lambdas hold this, so the tween must not run after the fixture object is gone.
        return engine::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    float value = 0.0f;
};

TEST_F(TweenManagerTest, OneSecondTakesSixtyFramesWithTheOutQuadDefault) {
    int done = 0;
    Tweener t = Value(1.0f, 1.0f).OnComplete([&] { ++done; });
    EXPECT_EQ(t.ease(), Ease::OutQuad);
    Frames(30);
    EXPECT_NEAR(value, 0.75f, 1e-3f) << "out-quad at half time";
    // Frame 59 of 60 gives 1 - (1/60)^2, about 0.9997, so the value must still be strictly below
    // its end.
    Frames(29);
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive()) << "auto-kill discards it";
    Frames(30);
    EXPECT_EQ(done, 1) << "a completion runs once";
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenManagerTest, TheLoopAdvancesTweensOncePerFrameAfterEveryReset) {
    // The fixture resets the loop before each test; a second registration would double the speed.
    Value(1.0f, 1.0f).SetEase(Ease::Linear);
    // A quarter of a second on a linear curve gives 0.25; advancing twice per frame would give
    // 0.5.
    Frames(15);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(TweenManagerTest, SetEaseUnsetMeansTheDefault) {
    Tweener t = Value(1.0f, 1.0f).SetEase(Ease::InQuad);
    EXPECT_EQ(t.ease(), Ease::InQuad);
    // Unset replaces the InQuad chosen before; it does not mean that the ease is left as it is.
    t.SetEase(Ease::Unset);
    EXPECT_EQ(t.ease(), Ease::OutQuad);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheTweenFirstRunsAfterItsDelay) {
    Tweener t = Value(10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(29);
    EXPECT_EQ(value, 0.0f) << "nothing moves during the delay";
    value = 4.0f;  // changed during the delay: the tween starts from here
    Frames(1);
    Frames(15);
    // Half way from 4 to 10 is 7. A start value read at creation, when it was 0, would give 5
    // here.
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, KeptTweenStaysAfterCompletionAndCanRestart) {
    int done = 0;
    // With auto-kill off, the handle t keeps the finished tween alive for Restart, and the
    // completion runs once for each run.
    Tweener t = Value(1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++done; });
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    Frames(10);
    EXPECT_FLOAT_EQ(value, 1.0f) << "a completed tween holds its end";
    value = 0.0f;
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f) << "back at its start value";
    Frames(30);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenManagerTest, KeptTweenNobodyHoldsIsLetGo) {
    // The returned handle dies with this statement. The manager holds the tween while it runs, and
    // lets it go on frame 30 when it completes.
    Value(1.0f, 0.5f).SetAutoKill(false);
    Frames(29);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 1);
    Frames(1);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0) << "nothing could restart it";
}

TEST_F(TweenManagerTest, IndependentTweenRunsAtTimeScaleZero) {
    float scaled = 0.0f;
    Tweener a = engine::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Tweener b = Value(1.0f, 1.0f).SetUpdate(true);
    EXPECT_TRUE(b.isIndependentUpdate());
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(a.IsActive());
    // At scale 2, thirty frames make 30 * 2/60 = 1 second, the whole length of the scaled tween,
    // which gained nothing during the sixty frames at scale 0.
    engine::Time::SetTimeScale(2.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(scaled, 1.0f) << "twice as fast at scale 2";
}

TEST_F(TweenManagerTest, LoopsRestartOrComeBackAndCompleteAfterTheLast) {
    int done = 0;
    // Two loops of 30 frames each: frame 15 is half way out, frame 45 half way back and frame 60
    // the end, at the start value. The completion waits for the last loop.
    Value(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] { ++done; });
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f) << "on its way back";
    EXPECT_EQ(done, 0);
    Frames(15);
    EXPECT_NEAR(value, 0.0f, 1e-4f) << "an even yoyo ends where it started";
    EXPECT_EQ(done, 1);

    float endless = 0.0f;
    Tweener forever =
        engine::To<float>([&] { return endless; }, [&](float v) { endless = v; }, 1.0f, 0.25f).SetLoops(-1).OnComplete([&] { ++done; });
    // Ten seconds cover forty loops of 0.25 seconds; done stays at the 1 left by the first tween.
    Frames(600);
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_EQ(done, 1) << "endless loops never complete";
}

TEST_F(TweenManagerTest, KillWithAndWithoutCompletion) {
    int done = 0;
    Tweener a = Value(1.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(10);
    a.Kill();
    Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_LT(value, 1.0f) << "killed where it was";

    Tweener b = Value(5.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(1);
    // Kill(true) moves the value to its end and runs the completion inside the call, with no frame
    // needed. The calls after it reach a dead tween and must not run the completion again.
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(done, 1);
    b.Kill(true);
    b.Complete();
    EXPECT_EQ(done, 1) << "a killed tween ignores further calls";
}

TEST_F(TweenManagerTest, KillByTargetOrByObject) {
    auto* obj = engine::GameObject::Create("Thing");
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    auto* other = engine::GameObject::Create("Other");
    Tweener scale = engine::DOScale(obj->transform(), 2.0f, 1.0f);
    Tweener fade = engine::DOFade(sprite, 0.0f, 1.0f);
    Tweener away = engine::DOMove(other->transform(), {3, 0, 0}, 1.0f);

    // A component as target stops only the tweens on that component. The object as target also
    // reaches those on its components, here the one on its transform, and the result counts the
    // tweens stopped.
    EXPECT_EQ(engine::DOKill(sprite), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(scale.IsActive());
    EXPECT_EQ(engine::DOKill(obj), 1) << "the object's remaining tween";
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(away.IsActive());
    EXPECT_EQ(engine::DOKill(obj), 0);
    // Null matches nothing; it does not mean every tween.
    EXPECT_EQ(engine::DOKill(nullptr), 0);
}

TEST_F(TweenManagerTest, TweensOfADestroyedObjectAreDroppedWithoutCallbacks) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* child = engine::GameObject::Create("Child", parent->transform());
    auto* sprite = child->AddComponent<engine::SpriteRenderer>();
    int done = 0;
    engine::DOScale(parent->transform(), 2.0f, 0.5f).OnComplete([&] { ++done; });
    engine::DOFade(sprite, 0.0f, 0.5f).OnComplete([&] { ++done; });
    Frames(10);
    engine::GameObject::Destroy(parent);
    // The count is zero before any frame has run, so the tweens go during Destroy itself. The
    // child pointer can still be used here because the objects are freed later.
    EXPECT_EQ(engine::TweenManager::Instance().CountOn(child), 0) << "children go with their parent";
    Frames(60);  // the objects are freed at the end of the first of these frames
    EXPECT_EQ(done, 0);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenManagerTest, ATweenOnAnObjectAlreadyDestroyedNeverRuns) {
    auto* obj = engine::GameObject::Create("Doomed");
    engine::GameObject::Destroy(obj);
    int done = 0;
    // The destroyed object's memory is still there until the end of the frame, so its transform
    // can be passed. A zero duration would complete on the next frame if the tween were accepted,
    // so done staying 0 proves the refusal.
    Tweener t = engine::DOScale(obj->transform(), 0.0f, 0.0f).OnComplete([&] { ++done; });
    EXPECT_FALSE(t.IsActive());
    Frames(2);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenManagerTest, LinkedGetterSetterTweenDiesWithItsObject) {
    auto* obj = engine::GameObject::Create("Holder");
    int done = 0;
    // A tween made from a getter and a setter names no object, so only SetLink ties it to one.
    // Seventy frames are more than the sixty it would need to complete.
    Tweener t = Value(1.0f, 1.0f).SetLink(obj).OnComplete([&] { ++done; });
    engine::GameObject::Destroy(obj);
    Frames(70);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenManagerTest, ResettingTheWorldKillsEveryTween) {
    int done = 0;
    Value(1.0f, 0.5f).OnComplete([&] { ++done; });
    engine::DOScale(engine::GameObject::Create("A")->transform(), 3.0f, 0.5f).OnComplete([&] { ++done; });
    // Reset drops the tweens without completing them; the sixty frames that follow would have
    // finished both.
    engine::Application::Reset();
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
    Frames(60);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenManagerTest, TweenStartedByACompletionBeginsOnTheNextFrame) {
    float second = 0.0f;
    Tweener next;
    Value(1.0f, 0.5f).OnComplete([&] {
        next = engine::To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    });
    Frames(30);
    ASSERT_TRUE(next);
    EXPECT_EQ(second, 0.0f) << "not moved in the pass that created it";
    // Fifteen of thirty frames give 0.5; a step in the creating pass would make it sixteen, about
    // 0.533.
    Frames(15);
    EXPECT_NEAR(second, 0.5f, 1e-3f);
}

TEST_F(TweenManagerTest, CallbackThatThrowsIsLoggedAndOthersRunOn) {
    engine::LogCapture log;
    int done = 0;
    Value(1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    float other = 0.0f;
    engine::To<float>([&] { return other; }, [&](float v) { other = v; }, 2.0f, 0.1f).OnComplete([&] { ++done; });
    // Both tweens last six frames, so the throw happens in the same pass as the second completion
    // and must not cut that pass short.
    Frames(6);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(other, 2.0f);
}

TEST_F(TweenManagerTest, KillingEverythingFromACallbackIsSafe) {
    int done = 0;
    // KillAll runs while the manager is in the middle of its pass. The other tween is only a tenth
    // of the way by then, so its completion must not come.
    Value(1.0f, 0.1f).OnComplete([&] { engine::TweenManager::Instance().KillAll(); });
    float other = 0.0f;
    engine::To<float>([&] { return other; }, [&](float v) { other = v; }, 2.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(70);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenManagerTest, ZeroLengthTweenCompletesOnTheNextFrame) {
    int done = 0;
    Value(3.0f, 0.0f).OnComplete([&] { ++done; });
    EXPECT_EQ(value, 0.0f);
    // A zero length must not be divided by; the tween jumps to its end on its first frame, not at
    // creation.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, PausedTweenWaits) {
    Tweener t = Value(1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    // Paused frames add no time: 15 frames before and 15 after make up the full 30.
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    t.Play();
    Frames(15);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenManagerTest, EmptyHandleIgnoresEverything) {
    Tweener none;
    // A default handle refers to no tween, yet its setters still return a handle, so a whole chain
    // can run on it without effect.
    none.SetEase(Ease::Linear).SetAutoKill(false).SetUpdate(true).SetDelay(1).OnComplete([] {}).Kill(true);
    none.Restart();
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);
}

}  // namespace
