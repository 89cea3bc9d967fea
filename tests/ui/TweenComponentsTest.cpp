// The tween components on the virtual clock: automatic start, the four styles of every member,
// completion listeners, unscaled time, and the failure cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/widgets/LumoTweenAlpha.h"
#include "ui/widgets/LumoTweenLocalPosition.h"
#include "ui/widgets/LumoTweenLocalRotation.h"
#include "ui/widgets/LumoTweenPosition.h"
#include "ui/widgets/LumoTweenRectTranPosition.h"
#include "ui/widgets/LumoTweenScale.h"
#include "ui/widgets/LumoTweenSpriteAlpha.h"
#include "ui/widgets/LumoTweenSpriteColor.h"
#include "ui/widgets/LumoTweenTextAlpha.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Style = DoTweener::Style;

// Plays tween components on a virtual clock and compares the animated property with the value
// expected after a counted number of frames. Tables of members say how to build each component and
// how to read its property, so one test body serves several types: it sets a style, plays forward
// or in reverse, steps the frames and reads. Most tests switch IsStartRun off so that no play
// happens except the one they ask for; a few leave it on to check the automatic start. Finished or
// stopped work is confirmed through the tween manager's counts.
constexpr float kT = 0.5f;  // seconds of one tween in these tests: 30 frames
// The two ends differ in z alone, so the same pair also serves rotation, whose angle is read as z.
// Halfway is 45.
const Vector3 kA{0, 0, 0};
const Vector3 kB{0, 0, 90};

class TweenComponentsTest : public testsupport::EngineFixture {
protected:
    void TearDown() override {
        // The time scale is global, so a test that stopped it would freeze the scaled tweens of
        // the tests after it.
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
};

void ExpectVec(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// ---- transform members -------------------------------------------------------------------------

/// One transform member under test: its start A, end B (kA, kB) and how to read its property.
struct TransformMember {
    std::string name;
    std::function<DoTweener*(GameObject*)> make;  ///< adds it with Form A, To B, time kT, no auto start
    // Members of different kinds are all read as a vector; rotation puts its angle in z and leaves
    // the rest at zero.
    std::function<Vector3(GameObject*)> read;
    // Places the property by hand, for the tests that begin from a value other than the configured
    // start.
    std::function<void(GameObject*, Vector3)> write;
    bool loopFromRoundStart;  ///< Loop rounds restart at the round's start rather than at Form
    bool repeatStaysAtEnd;    ///< Repeatedly tweens to its end a second time
};

// Serves the types whose settings are called Form, To and MoveTime. The scale member names them
// differently and is built by its own function in the table. The automatic start is switched off
// before a frame can pass.
template <class T> T* AddPositional(GameObject* g) {
    auto* c = g->AddComponent<T>();
    c->IsStartRun = false;
    c->Form = kA;
    c->To = kB;
    c->MoveTime = kT;
    return c;
}

std::vector<TransformMember> TransformMembers() {
    // Also used for LumoTweenPosition: its host has no parent, so local and world position are the
    // same.
    auto local = [](GameObject* g) { return g->transform()->localPosition(); };
    auto setLocal = [](GameObject* g, Vector3 v) { g->transform()->SetLocalPosition(v); };
    // Positions use kB = (0, 0, 90) too: any point will do, and one table keeps the cases together.
    return {
        {"LumoTweenLocalPosition", [](GameObject* g) { return AddPositional<LumoTweenLocalPosition>(g); }, local, setLocal, false, false},
        {"LumoTweenPosition", [](GameObject* g) { return AddPositional<LumoTweenPosition>(g); }, local, setLocal, false, false},
        {"LumoTweenLocalRotation", [](GameObject* g) { return AddPositional<LumoTweenLocalRotation>(g); },
         [](GameObject* g) { return Vector3{0, 0, g->transform()->eulerZ()}; },
         [](GameObject* g, Vector3 v) { g->transform()->SetEulerZ(v.z); }, false, false},
        {"LumoTweenRectTranPosition", [](GameObject* g) { return AddPositional<LumoTweenRectTranPosition>(g); },
         [](GameObject* g) {
             // The anchored position has no depth, so z comes from the local position.
             auto* rt = g->rectTransform();
             return Vector3{rt->anchoredPosition.x, rt->anchoredPosition.y, rt->localPosition().z};
         },
         [](GameObject* g, Vector3 v) {
             g->rectTransform()->anchoredPosition = {v.x, v.y};
             // Read after the anchored position is written. A copy taken earlier would put the old
             // x and y back when z is stored.
             Vector3 p = g->transform()->localPosition();
             p.z = v.z;
             g->transform()->SetLocalPosition(p);
         },
         false, true},
        {"LumoTweenScale",
         [](GameObject* g) {
             auto* c = g->AddComponent<LumoTweenScale>();
             c->IsStartRun = false;
             c->formScale = kA;
             c->toScale = kB;
             c->animTime = kT;
             return c;
         },
         [](GameObject* g) { return g->transform()->localScale(); },
         [](GameObject* g, Vector3 v) { g->transform()->SetLocalScale(v); }, true, false},
    };
}

// Chosen by the name in the table, so renaming the rectangle member there has to be matched here;
// otherwise it would get a host without a rectangle.
GameObject* Host(const TransformMember& m) {
    // Rectangles live under a canvas rectangle; the others are plain objects.
    if (m.name == "LumoTweenRectTranPosition") {
        auto* canvas = GameObject::Create("Canvas", nullptr, true);
        return GameObject::Create(m.name, canvas->transform(), true);
    }
    return GameObject::Create(m.name);
}

TEST_F(TweenComponentsTest, OnceEndsAtTheEndAndCallsItsListenersOnce) {
    for (const auto& m : TransformMembers()) {
        SCOPED_TRACE(m.name);
        GameObject* g = Host(m);
        DoTweener* c = m.make(g);
        int first = 0, second = 0;
        // Two listeners, to show that completion reaches more than the first or the last one
        // added.
        c->OnCompleted.AddListener([&] { ++first; });
        c->OnCompleted.AddListener([&] { ++second; });
        c->PlayForward();
        // No frame has passed yet: the play itself writes the start value.
        ExpectVec(m.read(g), kA, "set to the start at once");
        // 15 of 30 frames is t = 0.5, which gives z = 45.
        Frames(15);
        ExpectVec(m.read(g), (kA + kB) * 0.5f, "linear by default: halfway");
        Frames(15);
        ExpectVec(m.read(g), kB, "end");
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        // The reverse play completes as well, but the counters must stay at 1: the listeners are
        // used up by the first completion.
        c->PlayReverse();
        Frames(30);
        ExpectVec(m.read(g), kA, "reverse ends at the start");
        EXPECT_EQ(first, 1) << "listeners run at most once";
        EXPECT_EQ(second, 1);
    }
}

TEST_F(TweenComponentsTest, RepeatedlyGoesAndComesBackWithoutTheCompletionEvent) {
    for (const auto& m : TransformMembers()) {
        SCOPED_TRACE(m.name);
        GameObject* g = Host(m);
        DoTweener* c = m.make(g);
        c->style = Style::Repeatedly;
        int done = 0;
        c->OnCompleted.AddListener([&] { ++done; });
        c->PlayForward();
        Frames(30);
        ExpectVec(m.read(g), kB, "there");
        Frames(15);
        // After 45 frames the way back is half done, so z is 45 again. The rectangle member heads
        // for its end a second time and stays at 90.
        ExpectVec(m.read(g), m.repeatStaysAtEnd ? kB : (kA + kB) * 0.5f, "on the way back");
        Frames(15);
        ExpectVec(m.read(g), m.repeatStaysAtEnd ? kB : kA, "back");
        // Time for two more legs, so a tween that kept going would have moved the value or still
        // be counted below.
        Frames(60);
        ExpectVec(m.read(g), m.repeatStaysAtEnd ? kB : kA, "then it stops");
        EXPECT_EQ(done, 0);
        EXPECT_EQ(engine::TweenManager::Instance().CountOn(g), 0);
    }
}

TEST_F(TweenComponentsTest, LoopRestartsEachRoundAndNeverCompletes) {
    for (const auto& m : TransformMembers()) {
        SCOPED_TRACE(m.name);
        GameObject* g = Host(m);
        DoTweener* c = m.make(g);
        c->style = Style::Loop;
        int done = 0;
        c->OnCompleted.AddListener([&] { ++done; });
        c->PlayForward();
        // The checks fall at frames 15, 45 and 75, the middle of each round. The seams are left
        // out because there the value may belong to either the end of one round or the start of
        // the next.
        for (int round = 0; round < 3; ++round) {
            Frames(15);
            ExpectVec(m.read(g), (kA + kB) * 0.5f, "halfway in round " + std::to_string(round));
            Frames(15);
        }
        EXPECT_EQ(done, 0);
    }
}

TEST_F(TweenComponentsTest, LoopInReverseStartsLaterRoundsAtFormOrAtTheRoundsStart) {
    for (const auto& m : TransformMembers()) {
        SCOPED_TRACE(m.name);
        GameObject* g = Host(m);
        DoTweener* c = m.make(g);
        c->style = Style::Loop;
        c->PlayReverse();
        Frames(15);
        ExpectVec(m.read(g), (kA + kB) * 0.5f, "first round from the end toward Form");
        // 15 frames finish the first round and 15 lead into the second, so the reading is taken
        // halfway through it.
        Frames(15 + 15);
        // Later rounds go from Form to Form (they stand still), or, for the scale, repeat the round.
        ExpectVec(m.read(g), m.loopFromRoundStart ? (kA + kB) * 0.5f : kA, "second round");
    }
}

TEST_F(TweenComponentsTest, PingPongStartsFromWhereItIsAndSwingsForever) {
    for (const auto& m : TransformMembers()) {
        SCOPED_TRACE(m.name);
        GameObject* g = Host(m);
        DoTweener* c = m.make(g);
        c->style = Style::PingPong;
        // Lies at neither end, which tells a start from the current value apart from a jump to
        // Form. Halfway from 30 to 90 is 60.
        const Vector3 here{0, 0, 30};
        m.write(g, here);
        c->PlayForward();
        ExpectVec(m.read(g), here, "no start is set");
        Frames(15);
        ExpectVec(m.read(g), (here + kB) * 0.5f, "from here toward the end");
        Frames(15);
        ExpectVec(m.read(g), kB, "end");
        // From here on the swing covers the full way between the two ends, 30 frames for each
        // direction.
        Frames(30);
        ExpectVec(m.read(g), kA, "then to the start");
        Frames(30);
        ExpectVec(m.read(g), kB, "and back");
    }
}

TEST_F(TweenComponentsTest, StartValueAndEndValueTakeTheCurrentProperty) {
    for (const auto& m : TransformMembers()) {
        SCOPED_TRACE(m.name);
        GameObject* g = Host(m);
        DoTweener* c = m.make(g);
        const Vector3 now{0, 0, 45};
        m.write(g, now);
        // Takes both Form and To from the property. If To had stayed at kB, the reading after 30
        // frames would be 90 and not 45.
        c->Reset();
        c->PlayForward();
        Frames(30);
        ExpectVec(m.read(g), now, "start and end both taken from the property");
    }
}

TEST_F(TweenComponentsTest, RotationPlaysForwardOncePerComponent) {
    auto* g = GameObject::Create("Turner");
    auto* c = AddPositional<LumoTweenLocalRotation>(g);
    // There is no tween until the first play.
    EXPECT_FALSE(c->mtweener);
    c->PlayForward();
    engine::Tweener first = c->mtweener;
    EXPECT_TRUE(first);
    Frames(30);
    // Moved by hand after the tween has finished. A second forward play would turn it to 90, so a
    // reading of 10 shows that nothing ran.
    g->transform()->SetEulerZ(10);
    c->PlayForward();
    EXPECT_EQ(c->mtweener, first) << "kept: no second forward play";
    Frames(30);
    EXPECT_FLOAT_EQ(g->transform()->eulerZ(), 10.0f);
    c->PlayReverse();
    // The reverse play replaces the stored tween, so it is not held back by the earlier forward
    // one.
    EXPECT_FALSE(c->mtweener == first) << "a reverse play still runs";
    Frames(30);
    EXPECT_NEAR(g->transform()->eulerZ(), 0.0f, 1e-3f);
}

TEST_F(TweenComponentsTest, RectanglePositionMovesWhileTheGameIsPausedByTimeScale) {
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    auto* panel = GameObject::Create("Panel", canvas->transform(), true);
    auto* rect = AddPositional<LumoTweenRectTranPosition>(panel);
    rect->To = {300, 0, 0};
    auto* plain = GameObject::Create("Plain");
    auto* local = AddPositional<LumoTweenLocalPosition>(plain);
    local->To = {3, 0, 0};
    // Set before either play, so both tweens run with scaled time standing still from their first
    // frame.
    engine::Time::SetTimeScale(0.0f);
    rect->PlayForward();
    local->PlayForward();
    // These frames still add up to half a second of unscaled time, which is enough for the
    // rectangle to arrive, while the plain object gets no time at all.
    Frames(30);
    EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition.x, 300.0f);
    EXPECT_FLOAT_EQ(plain->transform()->localPosition().x, 0.0f);
}

TEST_F(TweenComponentsTest, EaseStyleAppliesToEveryTweenOfTheComponent) {
    auto* g = GameObject::Create("Eased");
    auto* c = AddPositional<LumoTweenLocalPosition>(g);
    c->To = {1, 0, 0};
    c->easeStyle = engine::Ease::OutQuad;
    c->style = Style::Repeatedly;
    c->PlayForward();
    // OutQuad at t = 0.5 gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would be at 0.5.
    Frames(15);
    EXPECT_NEAR(g->transform()->localPosition().x, 0.75f, 1e-3f);
    // 15 frames finish the way out and 15 go into the way back. With the same ease, three quarters
    // of the distance is already undone: 1 - 0.75 = 0.25.
    Frames(30);
    EXPECT_NEAR(g->transform()->localPosition().x, 0.25f, 1e-3f) << "the way back is eased too";
}

// ---- automatic start from a template -----------------------------------------------------------

TEST_F(TweenComponentsTest, TemplateMemberStartsByItselfAndItsListenersRunOnce) {
    // The keys are the field names exactly as the component spells them, including durtion.
    nlohmann::json node = {
        {"name", "Fader"},
        {"components",
         {{{"type", "SpriteRenderer"}},
          {{"type", "LumoTweenSpriteAlpha"}, {"StartAlpha", 0.2}, {"EndAlpha", 1.0}, {"durtion", kT}, {"style", "Once"}}}}};
    GameObject* g = engine::Instantiate(node);
    ASSERT_NE(g, nullptr);
    auto* c = g->GetComponent<LumoTweenSpriteAlpha>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->durtion, kT);
    // Added before a frame runs, so they are in place before the automatic play can complete.
    int a = 0, b = 0;
    c->OnCompleted.AddListener([&] { ++a; });
    c->OnCompleted.AddListener([&] { ++b; });
    Frames(1);
    EXPECT_FALSE(c->IsStartRun) << "cleared after the first frame's play";
    auto* sr = g->GetComponent<engine::SpriteRenderer>();
    // One frame of 30 has already moved the alpha, by 0.8 / 30 to about 0.227.
    EXPECT_GT(sr->color.a, 0.2f);
    // With the frame above this makes 30, the full duration.
    Frames(29);
    EXPECT_FLOAT_EQ(sr->color.a, 1.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Played again by hand after completion: the fade runs, but the listeners have already had
    // their one call.
    c->PlayForward();
    Frames(30);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(engine::TweenManager::Instance().CountOn(g), 0) << "a replay restarts instead of running twice";
}

TEST_F(TweenComponentsTest, SettingsGiveStyleAndEaseByNameOrNumber) {
    nlohmann::json node = {{"name", "Cfg"},
                           {"components",
                            {{{"type", "LumoTweenScale"},
                              {"style", 3},
                              {"easeStyle", "InQuad"},
                              {"IsStartRun", false},
                              {"formScale", {1, 1, 1}},
                              {"toScale", {2, 2, 1}},
                              {"animTime", 0.25}},
                             {{"type", "LumoTweenLocalRotation"}, {"style", "Repeatedly"}, {"easeStyle", 27}, {"MoveTime", 2}}}}};
    GameObject* g = engine::Instantiate(node);
    ASSERT_NE(g, nullptr);
    auto* s = g->GetComponent<LumoTweenScale>();
    // The template gives the style as the number 3 here and as a name for the second component;
    // both forms must be understood.
    EXPECT_EQ(s->style, Style::PingPong);
    EXPECT_EQ(s->easeStyle, engine::Ease::InQuad);
    EXPECT_FALSE(s->IsStartRun);
    EXPECT_EQ(s->toScale, (Vector3{2, 2, 1}));
    EXPECT_FLOAT_EQ(s->animTime, 0.25f);
    auto* r = g->GetComponent<LumoTweenLocalRotation>();
    EXPECT_EQ(r->style, Style::Repeatedly);
    // The number 27 stands for OutBack, so a change in the order of the ease values would alter
    // what saved templates mean.
    EXPECT_EQ(r->easeStyle, engine::Ease::OutBack);
    // A whole number in the template is accepted for a float field.
    EXPECT_FLOAT_EQ(r->MoveTime, 2.0f);
}

TEST_F(TweenComponentsTest, DestroyingTheObjectMidLoopStopsEverything) {
    auto* g = GameObject::Create("Looper");
    g->AddComponent<engine::SpriteRenderer>();
    auto* c = g->AddComponent<LumoTweenSpriteColor>();
    c->style = Style::Loop;
    // A round lasts 6 frames, so the object is destroyed in the middle of one. The play comes from
    // the automatic start, which is left on here.
    c->durtion = 0.1f;
    Frames(3);
    engine::GameObject::Destroy(g);
    Frames(30);
    // Counts tweens across the whole manager, so a loop that had lost its owner would show up
    // here.
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
}

// ---- alpha and colour members ------------------------------------------------------------------

/// An alpha member on its drawn component: its alpha and its colour are read back.
struct AlphaMember {
    std::string name;
    std::function<DoTweener*(GameObject*)> make;  ///< component and member; StartAlpha 0.2, EndAlpha 0.8
    // Returns the whole colour, so that the tests can also see whether red, green and blue were
    // left alone.
    std::function<Color(GameObject*)> colour;
};

// The drawn component goes on before the tween: the text fade looks for its text as soon as it is
// added and logs a complaint if there is none.
template <class M, class Drawn> DoTweener* AddAlpha(GameObject* g) {
    auto* d = g->AddComponent<Drawn>();
    // The alpha differs from both ends, which makes a start from the current value visible, and
    // the three other channels differ from one another so that a mix-up shows.
    d->color = {0.1f, 0.2f, 0.3f, 0.5f};
    auto* c = g->AddComponent<M>();
    c->IsStartRun = false;
    c->StartAlpha = 0.2f;
    c->EndAlpha = 0.8f;
    c->durtion = kT;
    return c;
}

std::vector<AlphaMember> AlphaMembers() {
    return {
        {"LumoTweenSpriteAlpha", AddAlpha<LumoTweenSpriteAlpha, engine::SpriteRenderer>,
         [](GameObject* g) { return g->GetComponent<engine::SpriteRenderer>()->color; }},
        {"LumoTweenTextAlpha", AddAlpha<LumoTweenTextAlpha, engine::Text>,
         [](GameObject* g) { return g->GetComponent<engine::Text>()->color; }},
        {"LumoTweenAlpha", AddAlpha<LumoTweenAlpha, engine::Image>,
         [](GameObject* g) { return g->GetComponent<engine::Image>()->color; }},
    };
}

TEST_F(TweenComponentsTest, AlphaMembersMoveOnlyAlphaInEveryStyle) {
    // Frames count from the step before, not from the start of the play. The steps 0, 15, 15, 30
    // are read at frames 0, 15, 30 and 60, and a step of 0 reads what the play itself has set.
    struct Step {
        int frames;
        float alpha;
    };
    struct Case {
        Style style;
        bool forward;
        std::vector<Step> steps;
        // Only the two Once rows finish with the event; the other styles must leave the count at
        // zero.
        int completions;
    } cases[] = {
        {Style::Once, true, {{0, 0.2f}, {15, 0.5f}, {15, 0.8f}, {30, 0.8f}}, 1},
        {Style::Once, false, {{0, 0.8f}, {30, 0.2f}}, 1},
        {Style::Repeatedly, true, {{30, 0.8f}, {15, 0.5f}, {15, 0.2f}, {30, 0.2f}}, 0},
        {Style::Repeatedly, false, {{30, 0.2f}, {30, 0.8f}}, 0},
        {Style::Loop, true, {{15, 0.5f}, {30, 0.5f}, {30, 0.5f}}, 0},
        // Reversed, every round starts at the end and heads for the configured end: it stands still.
        {Style::Loop, false, {{0, 0.8f}, {15, 0.8f}, {30, 0.8f}}, 0},
        {Style::PingPong, true, {{0, 0.5f}, {30, 0.8f}, {30, 0.2f}, {30, 0.8f}}, 0},
    };
    // Three members with seven cases each, on a fresh object every time so that no case inherits a
    // colour or a running tween.
    for (const auto& m : AlphaMembers()) {
        for (const auto& k : cases) {
            SCOPED_TRACE(m.name + " style " + std::to_string(static_cast<int>(k.style)) + (k.forward ? " forward" : " reverse"));
            GameObject* g = GameObject::Create(m.name);
            DoTweener* c = m.make(g);
            c->style = k.style;
            int done = 0;
            c->OnCompleted.AddListener([&] { ++done; });
            if (k.forward) c->PlayForward();
            else c->PlayReverse();
            for (const auto& s : k.steps) {
                Frames(s.frames);
                Color now = m.colour(g);
                EXPECT_NEAR(now.a, s.alpha, 1e-3f);
                // Compared exactly, unlike the alpha: these channels must come through without
                // even a rounding error.
                EXPECT_EQ(now.r, 0.1f);
                EXPECT_EQ(now.g, 0.2f);
                EXPECT_EQ(now.b, 0.3f);
            }
            EXPECT_EQ(done, k.completions);
            // Looping tweens do not end by themselves, so the object is removed before the next
            // case starts.
            engine::GameObject::Destroy(g);
        }
    }
}

TEST_F(TweenComponentsTest, AlphaStartValueFillsBothEnds) {
    for (const auto& m : AlphaMembers()) {
        SCOPED_TRACE(m.name);
        GameObject* g = GameObject::Create(m.name);
        DoTweener* c = m.make(g);
        // For an alpha member this one call writes both ends, so the play goes from 0.5 to 0.5.
        // EndValue, tested further down, changes the end alone.
        c->StartValue();
        c->PlayForward();
        Frames(30);
        EXPECT_NEAR(m.colour(g).a, 0.5f, 1e-5f) << "0.5 at both ends";
    }
    auto* g = GameObject::Create("EndOnly");
    // AddAlpha returns the base type. The cast is valid because the component created is exactly
    // the one named in the template argument.
    auto* c = static_cast<LumoTweenSpriteAlpha*>(AddAlpha<LumoTweenSpriteAlpha, engine::SpriteRenderer>(g));
    c->EndValue();
    EXPECT_FLOAT_EQ(c->StartAlpha, 0.2f);
    EXPECT_FLOAT_EQ(c->EndAlpha, 0.5f);
    EXPECT_FLOAT_EQ(c->GetAlpha(), 0.5f);
    c->PlayReverse();
    // The flag records the direction of the last play.
    EXPECT_FALSE(c->Forward);
}

TEST_F(TweenComponentsTest, SpriteColourMovesEveryChannelAndLoopsInReverseOnTheEndColour) {
    auto* g = GameObject::Create("Tinted");
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    auto* c = g->AddComponent<LumoTweenSpriteColor>();
    c->IsStartRun = false;
    c->StartColor = {1, 0, 0, 1};
    c->EndColor = {0, 0, 1, 0.5f};
    c->durtion = kT;
    c->PlayForward();
    // Halfway, red has fallen from 1 to 0.5, blue has risen to 0.5 and alpha stands at (1 + 0.5) /
    // 2 = 0.75.
    Frames(15);
    EXPECT_NEAR(sr->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(sr->color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(sr->color.a, 0.75f, 1e-3f);
    Frames(15);
    EXPECT_EQ(sr->color, c->EndColor);

    c->style = Style::Loop;
    c->PlayReverse();
    // 40 frames in steps of 10 go past the end of the first round at frame 30, so the second round
    // is checked as well.
    for (int i = 0; i < 4; ++i) {
        Frames(10);
        EXPECT_EQ(sr->color, c->EndColor) << "from the end colour to the end colour, frame " << (i + 1) * 10;
    }
    EXPECT_FALSE(c->Forward);
    c->StartValue();
    EXPECT_EQ(c->StartColor, (Color{1, 0, 0, 1})) << "its StartValue does nothing";
    sr->color = {0, 1, 0, 1};
    // Called with no frame in between, because the loop is still running and would write over the
    // colour just set.
    c->EndValue();
    EXPECT_EQ(c->EndColor, (Color{0, 1, 0, 1}));
}

TEST_F(TweenComponentsTest, ImageFadeWithoutAnImageHandsOverToATextFadeOnce) {
    // The object has a text and no image, which is the case where the image fade has nothing of
    // its own to change.
    auto* g = GameObject::Create("Label", nullptr, true);
    auto* text = g->AddComponent<engine::Text>();
    text->color = {1, 1, 1, 0};
    nlohmann::json settings = {{"StartAlpha", 0.0}, {"EndAlpha", 1.0}, {"durtion", kT}, {"style", "Repeatedly"}};
    auto* c = g->AddComponent<LumoTweenAlpha>();
    c->Configure(settings);
    Frames(1);  // Start and the first frame both play
    auto fades = g->GetComponents<LumoTweenTextAlpha>();
    // The fade is played twice by now, and the second play must reuse the text fade made by the
    // first and not add another.
    ASSERT_EQ(fades.size(), 1u);
    LumoTweenTextAlpha* t = fades[0];
    EXPECT_EQ(c->handedOver(), t);
    EXPECT_FLOAT_EQ(t->StartAlpha, 0.0f);
    EXPECT_FLOAT_EQ(t->EndAlpha, 1.0f);
    EXPECT_FLOAT_EQ(t->durtion, kT);
    EXPECT_EQ(t->style, Style::Repeatedly);
    EXPECT_TRUE(t->Forward);
    Frames(29);
    // The tolerance is a little wider than one frame's step of 1 / 30, about 0.033, so the text
    // fade may lag by a frame.
    EXPECT_NEAR(text->color.a, 1.0f, 0.04f) << "the text fade runs";
    EXPECT_TRUE(c->enabled());
    // Brings the total to 61 frames, just over a second. By then the text fade has gone up and
    // come back, 30 frames each way.
    Frames(31);
    EXPECT_FALSE(c->enabled()) << "the image fade retires after a second";
    EXPECT_NEAR(text->color.a, 0.0f, 0.04f) << "and the text came back";
}

TEST_F(TweenComponentsTest, ImageFadeHandsOverInTheDirectionItWasAskedFor) {
    auto* g = GameObject::Create("Label", nullptr, true);
    auto* text = g->AddComponent<engine::Text>();
    auto* c = g->AddComponent<LumoTweenAlpha>();
    c->IsStartRun = false;
    c->StartAlpha = 0.0f;
    c->EndAlpha = 1.0f;
    c->durtion = kT;
    // No frame has run, so the text fade must be created by this call and take over its direction.
    c->PlayReverse();
    ASSERT_NE(c->handedOver(), nullptr);
    EXPECT_FALSE(c->handedOver()->Forward);
    // The setting is carried over, so the new fade does not start a play of its own on the next
    // frame.
    EXPECT_FALSE(c->handedOver()->IsStartRun);
    Frames(30);
    // In reverse the fade ends at StartAlpha, which is 0.
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
}

TEST_F(TweenComponentsTest, TextFadeWithoutATextComplainsAndChangesNothing) {
    // Has to exist before the component is added, since the first message is logged during
    // AddComponent.
    engine::LogCapture log;
    auto* g = GameObject::Create("NoText");
    auto* c = g->AddComponent<LumoTweenTextAlpha>();
    // Must match the component's message character for character.
    EXPECT_TRUE(log.Contains("当前游戏对象不存在 Text 请检查"));
    c->StartAlpha = 0.3f;
    c->EndAlpha = 0.6f;
    // With no text to read from, this logs a second message and leaves both ends at the values set
    // above.
    c->StartValue();
    EXPECT_TRUE(log.Contains("如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置"));
    EXPECT_FLOAT_EQ(c->StartAlpha, 0.3f);
    EXPECT_FLOAT_EQ(c->EndAlpha, 0.6f);
    c->PlayForward();
    // The automatic start is left on as well, so neither it nor the call above may create a tween.
    Frames(2);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenComponentsTest, SpriteMembersWithoutARendererDoNothing) {
    auto* g = GameObject::Create("Bare");
    // Both members keep their automatic start, so the frames below try to play them again besides
    // the direct calls.
    auto* a = g->AddComponent<LumoTweenSpriteAlpha>();
    auto* b = g->AddComponent<LumoTweenSpriteColor>();
    a->PlayForward();
    b->PlayReverse();
    a->Reset();
    Frames(5);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
    // Without a renderer the alpha reads as 0.
    EXPECT_EQ(a->GetAlpha(), 0.0f);
}

}  // namespace
