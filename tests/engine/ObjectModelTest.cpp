// Scene objects: lifecycle order, activation, lookup, templates, the fixed step and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

// Builds small scenes, runs them with Frames and checks which component callbacks happened, in
// what order and how often. Probe and Recorder append "tag.Method" entries to this shared list,
// while Probe and Stepper also count calls that would only clutter it. A test usually creates
// objects, lets them start, clears the list, changes something and compares the entries that
// follow. Several tests make the change from inside a Recorder's Update, because its effect on
// components later in the same walk is what matters. The list outlives a single test, so the
// fixture empties it during setup.
std::vector<std::string> g_calls;

// Logs its lifecycle callbacks but only counts Update and FixedUpdate, so exact comparisons of the
// list do not depend on how many frames ran.
class Probe : public engine::Component {
    ENGINE_COMPONENT("Probe")
public:
    std::string tag = "p";
    int fixedSteps = 0;
    int updates = 0;
    // The current tag is passed as the fallback, so a template without a "tag" entry leaves "p".
    void Configure(const engine::Settings& s) override { tag = engine::ReadString(s, "tag", tag); }
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// Records its Update and LateUpdate in the shared call list; can make a new Recorder or restart a
// particle system from its Update.
class Recorder : public engine::Component {
    ENGINE_COMPONENT("Recorder")
public:
    std::string tag = "r";
    std::function<void()> onUpdate;
    void Update() override {
        // Logged before the hook runs, so this entry comes ahead of anything the hook causes.
        g_calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};

// Counts its fixed steps; rests on request, and can wake another from inside its next step.
class Stepper : public engine::Component {
    ENGINE_COMPONENT("Stepper")
public:
    int steps = 0;
    // Good for one step: FixedUpdate clears it after use.
    Stepper* wakeInStep = nullptr;
    void FixedUpdate() override {
        ++steps;
        if (wakeInStep) wakeInStep->Rest(false);
        wakeInStep = nullptr;
    }
    void Rest(bool on) { SetFixedUpdateResting(on); }
};

class ObjectModelTest : public testsupport::EngineFixture {
protected:
    // The base fixture is set up first, then the types are registered so that a template can name
    // them, and the list is emptied last.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ComponentRegistry::Register<Probe>();
        engine::ComponentRegistry::Register<Recorder>();
        engine::ComponentRegistry::Register<Stepper>();
        g_calls.clear();
    }
};

TEST_F(ObjectModelTest, LifecycleRunsAwakeEnableThenStartBeforeTheFirstUpdate) {
    auto* obj = engine::GameObject::Create("A");
    auto* p = obj->AddComponent<Probe>();
    // Both calls happen inside AddComponent because the object is active; no frame has run yet.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_calls.back(), "p.Start");
    EXPECT_EQ(p->updates, 1);
    obj->SetActive(false);
    Frames(2);
    EXPECT_EQ(p->updates, 1) << "inactive objects get no frames";
    obj->SetActive(true);
    // Switching the object off and on repeats only OnDisable and OnEnable; Awake and Start are not
    // run a second time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(ObjectModelTest, PhasesKeepCreationOrderAsComponentsComeAndGo) {
    auto make = [](const std::string& tag) {
        auto* r = engine::GameObject::Create(tag)->AddComponent<Recorder>();
        // Setting the tag after AddComponent is early enough, since a Recorder logs nothing before
        // its first Update.
        r->tag = tag;
        return r;
    };
    auto* a = make("a");
    make("b");
    engine::GameObject::Create("still")->AddComponent<Probe>();  // no LateUpdate: leaves that phase's walk
    Frames(2);
    g_calls.clear();
    // Made during an Update: not started yet, so nothing more that frame; the next frame has it last.
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        make("c");
    };
    Frames(2);
    // Four entries for the frame in which c is made, then six for the next: c misses both Update
    // and LateUpdate in its first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.Update", "b.Update",
                                                 "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    g_calls.clear();
    // Destroyed during the walk: not called again; the others keep their order.
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        engine::GameObject::Destroy(engine::GameObject::Find("b"));
    };
    Frames(2);
    // b is missing from the very frame that destroys it, in both phases, although it stood after a
    // in the walk.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "a.Update",
                                                 "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(ObjectModelTest, RestingParticlesAndAnimationsWakeInTheSameFrame) {
    // A spent particle system rests from Update; played again by a component that comes before it,
    // it moves its particles in that same frame, as it always did.
    auto* trigger = engine::GameObject::Create("trigger")->AddComponent<Recorder>();
    // Created after the trigger, so its turn in the Update walk comes after the trigger's; the
    // same holds for the animation below.
    auto* ps = engine::GameObject::Create("ps")->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 3;
    ps->startLifetime = 0.05f;
    ps->duration = 0.05f;
    ps->startSpeed = 1.0f;
    ps->Play();
    // A frame is 1/60 s here, so ten frames last about 0.17 s, longer than the 0.05 s of duration
    // plus 0.05 s of particle lifetime.
    Frames(10);  // played out, the particles gone
    ASSERT_FALSE(ps->isAlive());
    trigger->onUpdate = [&] {
        trigger->onUpdate = nullptr;
        ps->Play();
    };
    Frames(1);
    // Fatal on a mismatch, because the next line indexes the first particle.
    ASSERT_EQ(ps->particles().size(), 3u);
    EXPECT_GT(ps->particles()[0].age, 0.0f) << "updated in the frame it was played";

    auto* anim = engine::GameObject::Create("anim")->AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    clip.name = "grow";
    clip.length = 1.0f;
    // Each key is a time followed by the x and y scale, growing from 1 to 3 over one second, so
    // any progress puts the scale above 1.
    clip.scale = {{0.0f, 1.0f, 1.0f}, {1.0f, 3.0f, 3.0f}};
    anim->clips.push_back(clip);
    Frames(3);  // nothing playing: it rests
    trigger->onUpdate = [&] {
        trigger->onUpdate = nullptr;
        anim->Play("grow");
    };
    Frames(1);
    EXPECT_GT(anim->time, 0.0f) << "advanced in the frame it was played";
    // Checks that the clip reached the transform, not just that its clock moved.
    EXPECT_GT(anim->transform()->localScale().x, 1.0f);

    // The same when the waking comes after a new object made in that Update (the walk's lists are
    // then due to be rebuilt).
    Frames(10);
    ASSERT_FALSE(ps->isAlive());
    trigger->onUpdate = [&] {
        trigger->onUpdate = nullptr;
        // The new object is made before Play, so the wake-up meets lists that are already out of
        // date.
        engine::GameObject::Create("new")->AddComponent<engine::ParticleSystem>();
        ps->Play();
    };
    Frames(1);
    ASSERT_EQ(ps->particles().size(), 3u);
    EXPECT_GT(ps->particles()[0].age, 0.0f) << "updated in the frame it was played, a new object or not";
}

TEST_F(ObjectModelTest, ComponentsWokenOrStoppedByAnEarlierOneInAFrameFollowAtOnce) {
    // The walks pass by what is not live without reading it; what an earlier component switches on
    // or off during a walk is still seen by the rest of that walk, as it always was.
    struct Case {
        const char* name;
        bool startsLive;                              ///< b before the switch
        // Gets both the object and its component, since some cases switch the one and some the
        // other.
        std::function<void(engine::GameObject*, Recorder*)> flip;  ///< what a does to b
        std::vector<std::string> frame;               ///< the calls of the frame of the switch
    };
    const std::vector<Case> cases = {
        {"activated", false, [](engine::GameObject* o, Recorder*) { o->SetActive(true); },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        {"parent activated", false, [](engine::GameObject* o, Recorder*) { o->transform()->parent()->gameObject()->SetActive(true); },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        {"enabled", false, [](engine::GameObject*, Recorder* r) { r->SetEnabled(true); },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        {"deactivated", true, [](engine::GameObject* o, Recorder*) { o->SetActive(false); }, {"a.Update", "a.LateUpdate"}},
        {"disabled", true, [](engine::GameObject*, Recorder* r) { r->SetEnabled(false); }, {"a.Update", "a.LateUpdate"}},
        {"destroyed", true, [](engine::GameObject* o, Recorder*) { engine::GameObject::Destroy(o); }, {"a.Update", "a.LateUpdate"}},
    };
    for (const Case& k : cases) {
        // All cases share one fixture run; without this, the Recorders of the previous case would
        // log into the next one.
        engine::World::Get().Clear();
        auto* a = engine::GameObject::Create("a")->AddComponent<Recorder>();
        a->tag = "a";
        engine::GameObject* parent = engine::GameObject::Create("parent");
        // The parent exists so that one case can wake b from above without touching b itself.
        engine::GameObject* bObj = engine::GameObject::Create("b", parent->transform());
        auto* b = bObj->AddComponent<Recorder>();
        b->tag = "b";
        Frames(2);  // both started and listed
        // b is switched off only after it has started. Once woken it can therefore update in the
        // same frame, unlike a newly made component, which waits for the next.
        if (!k.startsLive) {
            // Each case is switched off by the same means its flip uses to switch it on; any other
            // would leave b off after the flip.
            if (std::string(k.name) == "parent activated") parent->SetActive(false);
            else if (std::string(k.name) == "enabled") b->SetEnabled(false);
            else bObj->SetActive(false);
            engine::GameObject::Create("newcomer")->AddComponent<Probe>();  // the lists are made again without b
        }
        // Gives the rebuilt lists time to settle without b before the frame that counts.
        Frames(2);
        g_calls.clear();
        a->onUpdate = [&] {
            // Taken out first: clearing onUpdate ends this closure.
            const auto flip = k.flip;
            engine::GameObject* const o = bObj;
            Recorder* const r = b;
            a->onUpdate = nullptr;
            flip(o, r);
        };
        Frames(1);
        // For a b that starts live, the expected frame holds only a's calls: the switch in a's
        // Update comes before b's turn.
        EXPECT_EQ(g_calls, k.frame) << k.name;
    }
}

TEST_F(ObjectModelTest, AFixedStepThatRestsIsPassedByUntilWokenThenStepsAtOnce) {
    auto* a = engine::GameObject::Create("a")->AddComponent<Stepper>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Stepper>();
    Frames(60);
    // Sixty frames make one second of game time, which is 50 fixed steps.
    ASSERT_EQ(a->steps, 50);
    ASSERT_EQ(b->steps, 50);
    b->Rest(true);
    engine::GameObject::Create("newcomer")->AddComponent<Probe>();  // the lists are made again
    Frames(60);
    EXPECT_EQ(a->steps, 100);
    EXPECT_EQ(b->steps, 50) << "passed by while it rests";
    // Woken by the component before it, in a step of the same walk: it takes that step too.
    a->wakeInStep = b;
    Frames(60);
    EXPECT_EQ(a->steps, 150);
    // b takes all 50 steps of this second, 50 + 50 = 100. If the wake-up only counted from the
    // following step, it would end at 99.
    EXPECT_EQ(b->steps, 100);
}

TEST_F(ObjectModelTest, InactiveParentDelaysAwakeOfItsChildren) {
    auto* parent = engine::GameObject::Create("Parent");
    // Has to come before the child gets its Probe, or Awake would run at once inside AddComponent.
    parent->SetActive(false);
    auto* child = engine::GameObject::Create("Child", parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    child->AddComponent<Probe>();
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    // Activating the parent delivers the postponed calls directly; no frame is run in this test.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(ObjectModelTest, FixedStepsFollowGameTimeAtFiftyPerSecond) {
    auto* p = engine::GameObject::Create("A")->AddComponent<Probe>();
    Frames(60);
    EXPECT_EQ(p->updates, 60);
    // There are more frames than steps in a second, so some frames run no fixed step at all.
    EXPECT_EQ(p->fixedSteps, 50);
    EXPECT_EQ(engine::Time::frameCount(), 60);
}

TEST_F(ObjectModelTest, FindWalksRelativePathsAndSiblingOrderCanChange) {
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* b = engine::GameObject::Create("B", root->transform());
    auto* c = engine::GameObject::Create("C", b->transform());
    // The path starts below the transform it is called on, with one level for each slash.
    EXPECT_EQ(root->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(root->transform()->Find("B/X"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Root/B/C"), c);
    // A bare name is found at any depth, while the path in the line above starts at the root.
    EXPECT_EQ(engine::GameObject::Find("C"), c);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    // A slides from index 0 to 1 when B moves to the front.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    b->SetActive(false);
    // C is not switched off itself; an inactive parent is enough to hide it.
    EXPECT_EQ(engine::GameObject::Find("C"), nullptr) << "global lookup skips inactive objects";
    EXPECT_EQ(root->transform()->Find("B/C"), c->transform()) << "relative lookup does not";
}

TEST_F(ObjectModelTest, FindRootSeesOnlyLiveActiveRoots) {
    auto* map = engine::GameObject::Create("Map");
    engine::GameObject::Create("Overlay", map->transform());  // a child of that name is no root
    EXPECT_EQ(engine::GameObject::FindRoot("Overlay"), nullptr);
    auto* overlay = engine::GameObject::Create("Overlay");
    EXPECT_EQ(engine::GameObject::FindRoot("Overlay"), overlay);
    overlay->SetActive(false);
    EXPECT_EQ(engine::GameObject::FindRoot("Overlay"), nullptr) << "an inactive root is not on screen";
    // Made active again first, so that the last check fails to find it because it is destroyed and
    // not because it is inactive.
    overlay->SetActive(true);
    engine::GameObject::Destroy(overlay);
    EXPECT_EQ(engine::GameObject::FindRoot("Overlay"), nullptr) << "destroyed, even before the frame ends";
}

TEST_F(ObjectModelTest, WorldPositionComposesParentsAndSurvivesReparenting) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalEulerZ(90);
    auto* child = engine::GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
    // moved by 10 in x, which gives (10, 2, 0).
    engine::Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4);
    EXPECT_NEAR(p.y, 2.0f, 1e-4);
    // The true asks to keep the world placement, so the local values take over what the parent
    // contributed; the local scale becomes 2.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().y, 2.0f, 1e-4);
    EXPECT_NEAR(child->transform()->localScale().x, 2.0f, 1e-4);
}

TEST_F(ObjectModelTest, TemplatesBuildTreesWithRegisteredComponentsAndLogUnknownOnes) {
    // Must exist before Instantiate runs, as the warning is logged during the build.
    engine::LogCapture log;
    auto node = nlohmann::json::parse(R"({
        "name": "Root", "position": [1, 2, 3],
        "components": [{"type": "Probe", "tag": "root"}, {"type": "NoSuchThing"}],
        "children": [
            {"name": "Off", "active": false, "components": [{"type": "Probe", "tag": "off"}]},
            {"name": "Ui", "rect": true, "sizeDelta": [30, 40], "components": [{"type": "Probe", "tag": "ui"}]}
        ]})");
    engine::GameObject* root = engine::Instantiate(node);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(root->GetComponent<Probe>()->tag, "root");
    // An unknown type costs only that component; the rest of the tree is still built.
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchThing' on object Root"));
    ASSERT_NE(root->transform()->Find("Ui"), nullptr);
    EXPECT_NE(root->transform()->Find("Ui")->gameObject()->rectTransform(), nullptr);
    // The search includes the root's own Probe: root and ui make 2, and counting inactive objects
    // adds off for 3.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(false).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 3u);
    // Every object is built before any Awake, and the inactive child is not woken.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "ui.Awake", "ui.OnEnable"}));
}

TEST_F(ObjectModelTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->AddComponent<Probe>()->tag = "parent";
    auto* child = engine::GameObject::Create("Child", parent->transform());
    child->AddComponent<Probe>()->tag = "child";
    std::size_t before = engine::World::Get().ObjectCount();
    engine::GameObject::Destroy(parent);
    EXPECT_EQ(engine::World::Get().ObjectCount(), before);
    // The mark reaches the child at once, while the object count stays the same until the frame
    // ends.
    EXPECT_TRUE(child->destroyed());
    Frames(1);
    // Two objects go, the parent and the child that was never destroyed by name.
    EXPECT_EQ(engine::World::Get().ObjectCount(), before - 2);
    EXPECT_EQ(engine::GameObject::Find("Child"), nullptr);
}

TEST_F(ObjectModelTest, RectTransformPlacesItselfByAnchorsInItsParent) {
    auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    // The canvas has no parent rect to take a size from, so it is given here; the bar's numbers
    // below derive from it.
    canvas->rectTransform()->SetRootSize({1080, 1920});
    auto* bar = engine::GameObject::Create("Bar", canvas->transform(), true);
    auto* rt = bar->rectTransform();
    // Both anchors lie on the top edge and span the full width, so the bar stretches sideways but
    // not in height.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // The size is added to the span between the anchors: 1080 - 40 = 1040 wide and 0 + 200 = 200
    // high.
    rt->sizeDelta = {-40, 200};
    rt->anchoredPosition = {0, -10};
    EXPECT_FLOAT_EQ(rt->size().x, 1040.0f);
    EXPECT_FLOAT_EQ(rt->size().y, 200.0f);
    EXPECT_FLOAT_EQ(rt->localPosition().y, 950.0f);  // top edge 960, pivot at the top, 10 down
    rt->SetLocalPosition({5, 900, 0});
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 5.0f);
    // Setting the local position works back to the anchored one: 900 lies 60 below the top edge at
    // 960, and x stays 5 because the middle of the anchor span is at 0.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -60.0f);
}

}  // namespace
