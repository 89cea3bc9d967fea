// The arc mover: a quadratic Bezier from start over a raised top point to the (live) target.
#include "tools/BezierBase.h"

#include <cmath>

#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace CommonWorkFlow {

using engine::Vector3;

namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

/// Unsigned angle in degrees between two directions; 0 when either is (almost) zero.
float Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(Dot(from, from) * Dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    float c = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(c) * engine::math::Rad2Deg;
}

/// Turns v about the z axis by `degrees` (positive turns x towards y).
Vector3 RotateAboutZ(Vector3 v, float degrees) {
    float r = degrees * engine::math::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

/// The engine's vector equality: points closer than 1e-5 are the same.
bool SamePoint(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return Dot(d, d) < 1e-10f;
}

}  // namespace

void BezierBase::LogicPosition(Vector3 value) {
    transform()->SetLocalPosition(value);
    objectPosition = transform()->localPosition();
}

void BezierBase::InitEmit(Vector3 startPosition, Vector3 totalTarget, Callback<> callback) {
    StartArc(startPosition, totalTarget, std::move(callback), (totalTarget - startPosition).Magnitude() / moveSpeed);
}

void BezierBase::InitEmit(Vector3 startPosition, Vector3 totalTarget, Callback<> callback, float UnitSpeed) {
    StartArc(startPosition, totalTarget, std::move(callback), UnitSpeed);
}

void BezierBase::StartArc(Vector3 startPosition, Vector3 totalTarget, Callback<> callback, float totalTime) {
    mCallback = std::move(callback);
    mStartPosition = startPosition;
    mTargetPoint = totalTarget;
    LogicPosition(startPosition);
    mTotalTime = totalTime;
    Vector3 top = CaculateTopPoint(startPosition, totalTarget, static_cast<float>(jumpHeight), 90.0f);
    mBezier3 = Bezier3{startPosition, top, totalTarget};
    BezierEnd = false;
}

void BezierBase::Update() {
    if (BezierEnd) return;
    mPassedTime += engine::Time::deltaTime();
    // An arc of no length (or no time) is over at once.
    float ratio = mTotalTime > 0.0f ? std::min(1.0f, mPassedTime / mTotalTime) : 1.0f;
    mBezier3.c = mTargetPoint;
    Vector3 position = Bezier3At(mBezier3, ratio);
    mNextPostion = position;
    LogicPosition(position);
    if (!SamePoint(transform()->localPosition(), mTargetPoint)) return;

    // The arc is marked over before the callback runs, so a callback may start the next arc.
    mPassedTime = 0.0f;
    BezierEnd = true;
    if (mCallback) {
        objectPosition = Vector3{};
        mTargetPoint = Vector3{};
        Callback<> done = mCallback;
        done();
    }
}

void BezierBase::Configure(const engine::Settings& settings) {
    moveSpeed = engine::ReadFloat(settings, "moveSpeed", moveSpeed);
    jumpHeight = engine::ReadInt(settings, "jumpHeight", jumpHeight);
}

Vector3 BezierBase::Bezier3At(Vector3 a, Vector3 b, Vector3 c, float t) {
    float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * t * u) + c * (t * t);
}

Vector3 BezierBase::Bezier3At(const Bezier3& bezier, float t) { return Bezier3At(bezier.a, bezier.b, bezier.c, t); }

Vector3 BezierBase::Bezier4At(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * t * u * u) + c * (3.0f * t * t * u) + d * (t * t * t);
}

Vector3 BezierBase::Bezier4At(const Bezier4& bezier, float t) {
    return Bezier4At(bezier.a, bezier.b, bezier.c, bezier.d, t);
}

Vector3 BezierBase::JumpAt(Vector3 startPos, Vector3 endPos, float height, float t) {
    Vector3 d = endPos - startPos;
    return {startPos.x + d.x * t, startPos.y + d.y * t + 4.0f * height * t * (1.0f - t), startPos.z};
}

Vector3 BezierBase::CaculateTopPoint(Vector3 startP, Vector3 endP, float height, float rotateDegree) {
    Vector3 dir = endP - startP;
    float angle = Angle(Vector3{0.0f, 0.0f, 1.0f}, dir);
    Vector3 turned = RotateAboutZ(dir, dir.x > 0.0f ? rotateDegree : -rotateDegree);
    return (startP + endP) * 0.5f + turned.Normalized() * height * std::sin(angle * engine::math::Deg2Rad);
}

}  // namespace CommonWorkFlow
