// Moves its object from a start point to a target along a quadratic arc raised to one side of the
// chord, over a set time, then calls back. The arc follows the target if it moves meanwhile.
#pragma once

#include "common/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace CommonWorkFlow {

/// Control points of a cubic curve in space.
struct Bezier4 {
    engine::Vector3 a, b, c, d;
};

/// Start, top point and end of a quadratic arc.
struct Bezier3 {
    engine::Vector3 a, b, c;
};

class BezierBase : public engine::Component {
    ENGINE_COMPONENT("BezierBase")
public:
    Callback<> mCallback;          ///< run once when the arc reaches its target
    Bezier4 mBezier4{};            ///< not used by the movement
    Bezier3 mBezier3{};            ///< the running arc
    float moveSpeed = 1.0f;        ///< distance per second for the speed-based start
    float mPassedTime = 0.0f;      ///< seconds since the arc began
    engine::Vector3 mNextPostion{};  ///< last computed position
    int jumpHeight = 0;            ///< arc height, set on the component
    engine::Vector3 mStartPosition{};
    engine::Vector3 mTargetPoint{};
    float mTotalTime = 0.0f;       ///< seconds for the whole arc
    engine::Vector3 objectPosition{};  ///< the object's local position as last set
    bool BezierEnd = true;         ///< no arc is running

    const Callback<>& callback() const { return mCallback; }
    void callback(Callback<> value) { mCallback = std::move(value); }
    float MoveSpeed() const { return moveSpeed; }
    void MoveSpeed(float value) { moveSpeed = value; }
    bool BezierOver() const { return BezierEnd; }
    engine::Vector3 LogicPosition() const { return objectPosition; }
    /// Puts the object at `value` (local) and keeps what the transform reports back.
    void LogicPosition(engine::Vector3 value);

    /// Starts an arc lasting distance / moveSpeed seconds.
    void InitEmit(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback<> callback);
    /// Starts an arc lasting `UnitSpeed` seconds.
    void InitEmit(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback<> callback, float UnitSpeed);

    void Update() override;
    void Configure(const engine::Settings& settings) override;

    static engine::Vector3 Bezier3At(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    static engine::Vector3 Bezier3At(const Bezier3& bezier, float t);
    static engine::Vector3 Bezier4At(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                     float t);
    static engine::Vector3 Bezier4At(const Bezier4& bezier, float t);
    /// Straight line from start to end lifted by a parabola of the given height; z stays at the start's.
    static engine::Vector3 JumpAt(engine::Vector3 startPos, engine::Vector3 endPos, float height, float t);
    /// Top point of the arc: `height` (scaled by the sine of the chord's angle to the forward axis)
    /// away from the chord's middle, turned `rotateDegree` from the chord.
    static engine::Vector3 CaculateTopPoint(engine::Vector3 startP, engine::Vector3 endP, float height,
                                            float rotateDegree);

private:
    void StartArc(engine::Vector3 startPosition, engine::Vector3 totalTarget, Callback<> callback, float totalTime);
};

}  // namespace CommonWorkFlow
