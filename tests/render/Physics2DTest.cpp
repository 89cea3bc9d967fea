// The 2D ray pick: box and circle shapes under the object's transform, the nearest hit, ties by
// what is drawn on top, and what the pick ignores.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/CircleCollider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;

// Builds small scenes of box and circle colliders and checks which one a pick returns. The two
// builders create an object, place it and size its shape, then hand back the collider so that a
// test can turn, scale, disable or destroy it. Picks are static calls that take no scene, so what
// a test has created earlier still takes part in its later checks. Most checks compare names, so
// colliders in one test need different ones.
class Physics2DTest : public testsupport::EngineFixture {
protected:
    BoxCollider2D* Box(const char* name, Vector2 pos, Vector2 size) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(pos);
        auto* c = obj->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    }
    CircleCollider2D* Circle(const char* name, Vector2 pos, float radius) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(pos);
        auto* c = obj->AddComponent<CircleCollider2D>();
        c->radius = radius;
        return c;
    }
    // Passes an empty direction, which makes the ray a test of the single point p. A miss becomes
    // "none", so no object here may carry that name.
    static std::string NameAt(Vector2 p) {
        auto hit = Physics2D::Raycast(p, Vector2{});
        return hit ? hit.collider->name() : std::string("none");
    }
};

// Points sit just inside or outside each edge. The turned box covers x 9.5 to 10.5, so (11.5, 0)
// misses though it would hit the unturned box. The circle's radius becomes 0.5 * 3 = 1.5 in both
// axes, so (0, 11.4) hits although y is not scaled. The offset box is centred on x = 22, and its
// object's own position misses.
TEST_F(Physics2DTest, PointPicksFollowShapeAndTransform) {
    Box("tower", {0, 0}, {2, 4});
    auto* turned = Box("turned", {10, 0}, {4, 1});
    turned->transform()->SetLocalEulerZ(90.0f);  // now 1 wide, 4 high
    auto* scaled = Circle("plane", {0, 10}, 0.5f);
    scaled->transform()->SetLocalScale({3, 1, 1});  // radius grows with the larger scale
    auto* offset = Box("offset", {20, 0}, {1, 1});
    offset->offset = {2, 0};
    struct Case {
        Vector2 point;
        const char* want;
    } cases[] = {
        {{0.9f, 1.9f}, "tower"},   {{1.1f, 0}, "none"},     {{0, -2.1f}, "none"},
        {{10, 1.9f}, "turned"},    {{11.5f, 0}, "none"},    {{10.4f, -1.5f}, "turned"},
        {{1.4f, 10}, "plane"},     {{0, 11.4f}, "plane"},   {{1.6f, 10}, "none"},
        {{22, 0.4f}, "offset"},    {{20, 0}, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameAt(c.point), c.want) << c.point.x << "," << c.point.y;
}

TEST_F(Physics2DTest, RaysHitTheNearestColliderWithinTheirDistance) {
    Box("far", {10, 0}, {2, 2});
    Circle("near", {5, 0}, 1);
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);

    // Distances stay in world units: the box's near edge is at 10 - 1 = 9, where counting in steps
    // of this direction would give 4.5.
    auto all = Physics2D::RaycastAll({0, 0}, {2, 0});  // the direction need not be a unit vector
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->name(), "far");
    EXPECT_NEAR(all[1].distance, 9.0f, 1e-4f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.5f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0})) << "pointing away";
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0})) << "passing above";
    // Climbing at 45 degrees, the ray is at y = -2 when x = 9, so it passes under the box's left
    // side and enters through the bottom edge at (10, -1).
    auto diagonal = Physics2D::Raycast({6, -5}, {1, 1});
    ASSERT_TRUE(diagonal);
    EXPECT_EQ(diagonal.collider->name(), "far");
    EXPECT_NEAR(diagonal.point.y, -1.0f, 1e-3f);
    auto inside = Physics2D::Raycast({10, 0}, {1, 0});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0.0f) << "a ray starting inside hits at once";
}

TEST_F(Physics2DTest, OverlappingCollidersGoToTheOneDrawnOnTop) {
    auto* tower = Box("tower", {0, 0}, {2, 2});
    auto* plane = Box("plane", {0, 0}, {1, 1});
    tower->gameObject()->AddComponent<engine::SpriteRenderer>()->sortingLayer = engine::SortingLayer::Platform;
    auto* planeSprite = plane->gameObject()->AddComponent<engine::SpriteRenderer>();
    planeSprite->sortingLayer = engine::SortingLayer::Plane;
    EXPECT_EQ(NameAt({0, 0}), "plane");
    // Outside the smaller box, whose half size is 0.5, but inside the larger one, so the sorting
    // layer has no say.
    EXPECT_EQ(NameAt({0.8f, 0.8f}), "tower");
    planeSprite->sortingLayer = engine::SortingLayer::Default;
    EXPECT_EQ(NameAt({0, 0}), "tower");
    planeSprite->sortingLayer = engine::SortingLayer::Platform;
    planeSprite->sortingOrder = 3;
    EXPECT_EQ(NameAt({0, 0}), "plane") << "same layer: the higher order";
    // Layer and order now tie, which leaves depth to decide.
    planeSprite->sortingOrder = 0;
    plane->transform()->SetPosition({0, 0, -1});
    EXPECT_EQ(NameAt({0, 0}), "plane") << "same sorting: the one nearer the camera";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), plane);
}

TEST_F(Physics2DTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    auto* a = Box("a", {0, 0}, {1, 1});
    auto* b = Circle("b", {0, 0}, 1);
    a->SetEnabled(false);
    EXPECT_EQ(NameAt({0, 0}), "b");
    b->gameObject()->SetActive(false);
    EXPECT_EQ(NameAt({0, 0}), "none");
    // Enabled again before the destroy, so that only the destruction can explain the miss. It must
    // count at once, before a frame has run.
    a->SetEnabled(true);
    GameObject::Destroy(a->gameObject());
    EXPECT_EQ(NameAt({0, 0}), "none");
    Frames(1);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(NameAt({0, 0}), "b");
    // Zero-sized shapes catch nothing.
    b->radius = 0;
    // Both the size and the x scale are zero, so the shape has no width to map a point back
    // through. The ray below runs straight through its centre and must still miss.
    Box("flat", {0, 0}, {0, 0})->transform()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(NameAt({0, 0}), "none");
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

TEST_F(Physics2DTest, SettingsFromATemplate) {
    GameObject* obj = GameObject::Create("t");
    auto* box = obj->AddComponent<BoxCollider2D>();
    box->Configure(nlohmann::json::parse(R"({"size": [3, 2], "offset": [1, 0], "isTrigger": true})"));
    EXPECT_EQ(box->size, (Vector2{3, 2}));
    EXPECT_EQ(box->offset, (Vector2{1, 0}));
    EXPECT_TRUE(box->isTrigger);
    // The box spans x from 1 - 1.5 = -0.5 to 2.5, so this point is hit only if both size and
    // offset were applied.
    EXPECT_EQ(NameAt({2.4f, 0}), "t") << "triggers are picked too";
    auto* circle = obj->AddComponent<CircleCollider2D>();
    circle->Configure(nlohmann::json::parse(R"({"radius": 2.5})"));
    EXPECT_FLOAT_EQ(circle->radius, 2.5f);
}

}  // namespace
