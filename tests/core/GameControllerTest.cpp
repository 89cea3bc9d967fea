// The game object: the per-frame tick, the play clock, trail materials, animation and trigger helpers.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Animation.h"
#include "support/EngineFixture.h"

namespace {

class GameControllerTest : public testsupport::EngineFixture {
protected:
    // The controller is attached to a game object so that Frames can drive it. The returned
    // pointer is borrowed, and the tests do not delete it.
    GameController* Make() { return engine::GameObject::Create("GameController")->AddComponent<GameController>(); }
};

TEST_F(GameControllerTest, CreationRegistersTheInstanceAndAsksForSixtyFramesWithoutVsyncOrMultitouch) {
    GameController* gc = Make();
    EXPECT_EQ(GameController::_instance, gc);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_FALSE(engine::Input::multiTouchEnabled);
    EXPECT_NE(gc->_eventMonitor, nullptr);
    // The controller owns the bus through _eventMonitor, and _ins refers to that same object.
    EXPECT_EQ(CommonFlowEventMonitor::_ins, gc->_eventMonitor.get());
}

TEST_F(GameControllerTest, EachFrameRunsOnePassBeforeTheTickAdvances) {
    GameController* gc = Make();
    std::vector<int> seen;
    // A delay of zero is due in the very next pass, and the action runs once: the 60 frames
    // further down do not add another entry.
    gc->mLogicScheduler.Schedule([&] { seen.push_back(gc->logicLoopIndex()); }, 0.0f, "");
    Frames(1);
    EXPECT_EQ(seen, std::vector<int>{0}) << "the pass of a frame sees the tick before its increment";
    EXPECT_EQ(gc->logicLoopIndex(), 1);
    gc->mLogicScheduler.Schedule([&] { seen.push_back(gc->logicLoopIndex()); }, 1.0f, "");
    // One second is 60 ticks, so the action scheduled at tick 1 is due at tick 61. These 60 frames
    // run the passes for ticks 1 to 60 and leave the index at 61; the pass of the following frame
    // is the first to see it.
    Frames(60);
    EXPECT_EQ(seen.size(), 1u) << "scheduled at tick 1 with one second: due at tick 61";
    Frames(1);
    EXPECT_EQ(seen.back(), 61);
}

TEST_F(GameControllerTest, PlayClockCountsEverySixtiethFrame) {
    GameController* gc = Make();
    Frames(59);
    EXPECT_EQ(gc->CurrentTime(), 0);
    Frames(1);
    EXPECT_EQ(gc->CurrentTime(), 1);
    // The total is now 660 frames, and 660 / 60 gives 11 seconds.
    Frames(600);
    EXPECT_EQ(gc->CurrentTime(), 11);
}

TEST_F(GameControllerTest, TrailNamesByPlaneIndex) {
    GameController gc;
    std::array<std::string, 9> expected{"Trail", "Trail", "Trail", "Trail", "Trail", "Trail", "Trail_Green", "Trail_Blue", "Trail_Red"};
    EXPECT_EQ(gc.planeTrailName, expected);
}

TEST_F(GameControllerTest, TrailMaterialByNameWithTheFirstAsFallback) {
    // A controller on the stack is enough here, since the lookup needs no frames.
    GameController gc;
    EXPECT_EQ(gc.GetPlaneTrailMateril(7), nullptr) << "no materials at all";
    auto mat = [](const char* n) { return std::make_shared<engine::Material>(engine::Material{n}); };
    // Trail_Red is left out on purpose: index 8 has a name but no material, while index 42 lies
    // beyond the nine names. Both must end at the first material.
    gc.planeMaterialArray = {mat("Trail"), mat("Trail_Green"), mat("Trail_Blue")};
    struct Case { int index; const char* name; };
    for (Case c : {Case{0, "Trail"}, {5, "Trail"}, {6, "Trail_Green"}, {7, "Trail_Blue"}, {8, "Trail"}, {42, "Trail"}}) {
        ASSERT_NE(gc.GetPlaneTrailMateril(c.index), nullptr);
        EXPECT_EQ(gc.GetPlaneTrailMateril(c.index)->name, c.name) << c.index;
    }
}

TEST_F(GameControllerTest, ForwardAnimationPlaysTheDefaultClipFromTheStartAndCallsBackEitherWay) {
    GameController* gc = Make();
    auto* anim = engine::GameObject::Create("Station")->AddComponent<engine::Animation>();
    engine::AnimationClip a, b;
    a.name = "first";
    b.name = "second";
    anim->clips = {a, b};
    // The default clip is the second one, so playing the first by mistake would be noticed. The
    // negative speed and the time of 0.4 stand for an earlier backward run, which must be reset to
    // 1 and 0.
    anim->defaultClip = 1;
    anim->speed = -2.0f;
    anim->time = 0.4f;
    int calls = 0;
    gc->PlayForwardAnimation(anim, "anything", [&] { ++calls; });
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_FLOAT_EQ(anim->time, 0.0f);
    EXPECT_EQ(anim->clip()->name, "second") << "the name is only tested for emptiness";
    // The animation is stopped first so that the next check shows that an empty name does not
    // start it.
    anim->Stop();
    gc->PlayForwardAnimation(anim, "", [&] { ++calls; });
    EXPECT_FALSE(anim->isPlaying());
    gc->PlayForwardAnimation(nullptr, "x", [&] { ++calls; });
    gc->PlayForwardAnimation(anim, "x", nullptr);
    // The three calls come from the normal start, the empty name and the null animation. The last
    // call passes no callback, which has to be tolerated.
    EXPECT_EQ(calls, 3);
}

TEST_F(GameControllerTest, EventTriggerEntriesAreAppendedAndCallTheHandlerWithTheEventData) {
    GameController* gc = Make();
    auto* trigger = engine::GameObject::Create("Star")->AddComponent<engine::EventTrigger>();
    engine::PointerEventData* got = nullptr;
    int clicks = 0;
    gc->AddEventTrigger(trigger, engine::EventTriggerType::PointerUp, [&](engine::PointerEventData* d) { got = d; });
    gc->AddEventTrigger(trigger, engine::EventTriggerType::PointerClick, [&](engine::PointerEventData*) { ++clicks; });
    ASSERT_EQ(trigger->triggers.size(), 2u);
    EXPECT_EQ(trigger->triggers[0].eventID, engine::EventTriggerType::PointerUp);
    engine::PointerEventData data;
    // Only the entry whose eventID matches is run: the PointerUp handler receives the address of
    // data itself, and the click counter stays at 0.
    trigger->Raise(engine::EventTriggerType::PointerUp, &data);
    EXPECT_EQ(got, &data);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
