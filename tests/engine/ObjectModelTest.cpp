// Scene objects: lifecycle order, activation, lookup, templates, the fixed step and destruction.
#include <gtest/gtest.h>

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
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_calls;

class Probe : public engine::Component {
    ENGINE_COMPONENT("Probe")
public:
    std::string tag = "p";
    int fixedSteps = 0;
    int updates = 0;
    void Configure(const engine::Settings& s) override { tag = engine::ReadString(s, "tag", tag); }
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class ObjectModelTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ComponentRegistry::Register<Probe>();
        g_calls.clear();
    }
};

TEST_F(ObjectModelTest, LifecycleRunsAwakeEnableThenStartBeforeTheFirstUpdate) {
    auto* obj = engine::GameObject::Create("A");
    auto* p = obj->AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_calls.back(), "p.Start");
    EXPECT_EQ(p->updates, 1);
    obj->SetActive(false);
    Frames(2);
    EXPECT_EQ(p->updates, 1) << "inactive objects get no frames";
    obj->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(ObjectModelTest, InactiveParentDelaysAwakeOfItsChildren) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->SetActive(false);
    auto* child = engine::GameObject::Create("Child", parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    child->AddComponent<Probe>();
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(ObjectModelTest, FixedStepsFollowGameTimeAtFiftyPerSecond) {
    auto* p = engine::GameObject::Create("A")->AddComponent<Probe>();
    Frames(60);
    EXPECT_EQ(p->updates, 60);
    EXPECT_EQ(p->fixedSteps, 50);
    EXPECT_EQ(engine::Time::frameCount(), 60);
}

TEST_F(ObjectModelTest, FindWalksRelativePathsAndSiblingOrderCanChange) {
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* b = engine::GameObject::Create("B", root->transform());
    auto* c = engine::GameObject::Create("C", b->transform());
    EXPECT_EQ(root->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(root->transform()->Find("B/X"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Root/B/C"), c);
    EXPECT_EQ(engine::GameObject::Find("C"), c);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    b->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("C"), nullptr) << "global lookup skips inactive objects";
    EXPECT_EQ(root->transform()->Find("B/C"), c->transform()) << "relative lookup does not";
}

TEST_F(ObjectModelTest, WorldPositionComposesParentsAndSurvivesReparenting) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalEulerZ(90);
    auto* child = engine::GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    engine::Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4);
    EXPECT_NEAR(p.y, 2.0f, 1e-4);
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().y, 2.0f, 1e-4);
    EXPECT_NEAR(child->transform()->localScale().x, 2.0f, 1e-4);
}

TEST_F(ObjectModelTest, TemplatesBuildTreesWithRegisteredComponentsAndLogUnknownOnes) {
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
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchThing' on object Root"));
    ASSERT_NE(root->transform()->Find("Ui"), nullptr);
    EXPECT_NE(root->transform()->Find("Ui")->gameObject()->rectTransform(), nullptr);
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
    EXPECT_TRUE(child->destroyed());
    Frames(1);
    EXPECT_EQ(engine::World::Get().ObjectCount(), before - 2);
    EXPECT_EQ(engine::GameObject::Find("Child"), nullptr);
}

TEST_F(ObjectModelTest, RectTransformPlacesItselfByAnchorsInItsParent) {
    auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->SetRootSize({1080, 1920});
    auto* bar = engine::GameObject::Create("Bar", canvas->transform(), true);
    auto* rt = bar->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {-40, 200};
    rt->anchoredPosition = {0, -10};
    EXPECT_FLOAT_EQ(rt->size().x, 1040.0f);
    EXPECT_FLOAT_EQ(rt->size().y, 200.0f);
    EXPECT_FLOAT_EQ(rt->localPosition().y, 950.0f);  // top edge 960, pivot at the top, 10 down
    rt->SetLocalPosition({5, 900, 0});
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -60.0f);
}

}  // namespace
