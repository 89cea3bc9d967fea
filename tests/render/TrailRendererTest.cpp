// The trail's points: dropped as the object moves, let go after the trail's time, oldest first,
// however long it runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::TrailRenderer;
using engine::Vector3;

class TrailRendererTest : public testsupport::EngineFixture {};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndExpireInOrderOverALongFlight) {
    engine::GameObject* plane = engine::GameObject::Create("plane");
    auto* trail = plane->AddComponent<TrailRenderer>();
    trail->time = 0.5f;  // 30 frames
    trail->minVertexDistance = 0.05f;
    // Ten minutes of flight at one point a frame: the list lets expired points go many times over.
    for (int frame = 0; frame < 36000; ++frame) {
        plane->transform()->SetPosition({0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        Frames(1);
        const auto points = trail->points();
        ASSERT_FALSE(points.empty());
        ASSERT_LE(points.size(), 32u) << "frame " << frame;
        const double now = engine::Time::time();
        for (std::size_t i = 0; i < points.size(); ++i) {
            ASSERT_LE(now - points[i].birth, trail->time) << "an expired point stayed, frame " << frame;
            if (i > 0) ASSERT_GT(points[i].position.x, points[i - 1].position.x) << "oldest first";
        }
        ASSERT_FLOAT_EQ(points.back().position.x, 0.1f * static_cast<float>(frame));
    }
}

TEST_F(TrailRendererTest, ShortMovesDropNoPointAndClearStartsAfresh) {
    engine::GameObject* plane = engine::GameObject::Create("plane");
    auto* trail = plane->AddComponent<TrailRenderer>();
    trail->time = 10.0f;
    trail->minVertexDistance = 0.05f;
    Frames(1);
    ASSERT_EQ(trail->points().size(), 1u);
    plane->transform()->SetPosition({0.03f, 0.0f, 0.0f});  // closer than the distance: no new point
    Frames(1);
    EXPECT_EQ(trail->points().size(), 1u);
    plane->transform()->SetPosition({0.06f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(trail->points().size(), 2u);
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
    Frames(1);
    ASSERT_EQ(trail->points().size(), 1u) << "the first point after a clear is always dropped";
    EXPECT_FLOAT_EQ(trail->points().front().position.x, 0.06f);
    // Once its time is up with nothing new, the trail is empty.
    trail->emitting = false;
    for (int i = 0; i < 700; ++i) Frames(1);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(TrailRendererTest, WhereNothingIsEverDrawnATrailStaysEmpty) {
    // A simulated game without a screenshot turns drawing off before its scene loads.
    struct DrawingOff {
        DrawingOff() { engine::Renderer::SetDrawing(false); }
        ~DrawingOff() { engine::Renderer::SetDrawing(true); }
    } off;
    engine::GameObject* plane = engine::GameObject::Create("plane");
    auto* trail = plane->AddComponent<TrailRenderer>();
    for (int frame = 0; frame < 120; ++frame) {
        plane->transform()->SetPosition({0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
