// The arc mover: its closed forms and a full arc driven by frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "tools/BezierBase.h"

using CommonWorkFlow::BezierBase;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class BezierBaseTest : public testsupport::EngineFixture {};

}  // namespace

TEST(BezierBaseFormsTest, ClosedForms) {
    Vector3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0}, d{3, 1, 0};
    ExpectNear(BezierBase::Bezier3At(a, b, c, 0.5f), {1, 1, 0});
    ExpectNear(BezierBase::Bezier3At(CommonWorkFlow::Bezier3{a, b, c}, 2.0f), {4, -8, 0});  // not clamped
    ExpectNear(BezierBase::Bezier4At(CommonWorkFlow::Bezier4{a, b, c, d}, 1.0f), d);
    // The jump lifts the middle of the line by the height and keeps the start's depth.
    ExpectNear(BezierBase::JumpAt({0, 0, 5}, {4, 2, 9}, 3.0f, 0.5f), {2, 4, 5});
    ExpectNear(BezierBase::JumpAt({0, 0, 5}, {4, 2, 9}, 3.0f, 1.0f), {4, 2, 5});
}

TEST(BezierBaseFormsTest, TopPointStandsTheHeightAwayFromTheChordMiddle) {
    // Rightwards chord: turned +90 degrees, the top is above the middle.
    ExpectNear(BezierBase::CaculateTopPoint({0, 0, 0}, {4, 0, 0}, 2.0f, 90.0f), {2, 2, 0});
    // Leftwards chord: turned -90 degrees, so also above.
    ExpectNear(BezierBase::CaculateTopPoint({4, 0, 0}, {0, 0, 0}, 2.0f, 90.0f), {2, 2, 0});
    // Straight up (x not positive): turned -90, the top lies to the right.
    ExpectNear(BezierBase::CaculateTopPoint({0, 0, 0}, {0, 4, 0}, 1.0f, 90.0f), {1, 2, 0});
    // A chord along the forward axis has no sideways lift.
    ExpectNear(BezierBase::CaculateTopPoint({0, 0, 0}, {0, 0, 4}, 3.0f, 90.0f), {0, 0, 2});
}

TEST_F(BezierBaseTest, ArcReachesTheTargetInItsTimeAndCallsBackOnce) {
    auto* obj = engine::GameObject::Create("Coin");
    auto* mover = obj->AddComponent<BezierBase>();
    mover->jumpHeight = 1;
    mover->moveSpeed = 2.0f;
    int calls = 0;
    mover->InitEmit({0, 0, 0}, {2, 0, 0}, [&] { ++calls; });
    EXPECT_FALSE(mover->BezierOver());
    EXPECT_FLOAT_EQ(mover->mTotalTime, 1.0f);
    ExpectNear(obj->transform()->localPosition(), {0, 0, 0});

    Frames(30);  // half the time: on the arc, lifted above the chord
    EXPECT_EQ(calls, 0);
    EXPECT_GT(obj->transform()->localPosition().y, 0.2f);
    Frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(mover->BezierOver());
    ExpectNear(obj->transform()->localPosition(), {2, 0, 0});
    ExpectNear(mover->LogicPosition(), {0, 0, 0});  // reset for the callback's owner
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(BezierBaseTest, TimedArcFollowsAMovedTargetAndMayChainAnother) {
    auto* obj = engine::GameObject::Create("Coin");
    auto* mover = obj->AddComponent<BezierBase>();
    int legs = 0;
    mover->InitEmit({0, 0, 0}, {1, 0, 0}, [&] {
        ++legs;
        if (legs == 1) mover->InitEmit({1, 0, 0}, {1, 3, 0}, [&] { ++legs; }, 0.25f);
    }, 0.5f);
    Frames(10);
    mover->mTargetPoint = {2, 1, 0};  // the target moved meanwhile
    Frames(30);
    EXPECT_EQ(legs, 1);
    EXPECT_FALSE(mover->BezierOver());  // the chained arc runs
    Frames(30);
    EXPECT_EQ(legs, 2);
    ExpectNear(obj->transform()->localPosition(), {1, 3, 0});
}
