// A tween of one value read and written through a getter and a setter: float, 2D/3D vector, colour.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace tweenmath {
// Unclamped, so back and elastic eases can overshoot.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace tweenmath

template <class T> class ValueTween : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T startValue{};
    T endValue{};
    /// Adjusts start and end once the start is read (the shortest way round for rotations).
    std::function<void(T& start, T& end)> onStartup;

protected:
    void Startup() override {
        if (getter) startValue = getter();
        if (onStartup) onStartup(startValue, endValue);
    }
    void Apply(float /*raw*/, float eased) override {
        if (setter) setter(tweenmath::Lerp(startValue, endValue, eased));
    }
};

}  // namespace engine
