// Small value types of the host layer: 2D/3D vectors, colours, rectangles and a few helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Holds positions, directions, colours and rectangles as plain values that are copied freely and
// compared exactly, field by field. Vector2 and Vector3 convert into each other implicitly, so 2D
// and 3D code mixes without casts: going up sets z to 0, coming down drops it. The Lerp functions
// clamp t to 0..1, and LerpUnclamped is the variant that runs past the ends. The math namespace
// offers the same blending for single floats, plus its inverse and a comparison helper that spares
// square roots.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    // Lengths up to 1e-5 give the zero vector instead of dividing by almost nothing, so callers
    // must expect a result without a direction. Example: (3, 4) has length 5 and gives (0.6, 0.8).
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Steps at most maxDelta along the straight line and returns the target itself once it is
    // within reach, so repeated calls land on it exactly. From (0, 0) to (10, 0) with maxDelta 3
    // the x values are 3, 6, 9, 10.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // The zero test matters for a negative maxDelta, where the first test fails at distance 0
        // and the division below would be 0 / 0.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine's

    // The z part is lost here without a cast at the call site, so a round trip through Vector2
    // flattens the vector to z = 0.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Uses the same 1e-5 limit as the 2D version, but z counts towards the length.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Extrapolates when t is outside 0..1: between 0 and 10, t = 1.5 gives 15 and t = -0.5 gives
    // -5.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // The distance includes z, so a target that differs only in depth still uses up maxDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Zero() { return {}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// RGBA colour with float channels in 0..1.
struct Color {
    // A default colour is opaque white, which leaves a texture unchanged when it is multiplied in
    // as a tint.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // Alpha is blended on its own like the other channels, and the colours are not weighted by it.
    static Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0.0f;      ///< left
    float y = 0.0f;      ///< bottom
    float width = 0.0f;
    float height = 0.0f;

    // All four edges count as inside, so a point on the shared edge of two adjoining rectangles is
    // in both. A negative width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

namespace math {
inline constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
inline constexpr float Rad2Deg = 180.0f / 3.14159265358979f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Tells how far v lies from a to b, clamped to 0..1; equal ends give 0 instead of a division by
// zero. It also works downwards: a = 20, b = 10, v = 15 gives -5 / -10 = 0.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
/// The least square s with std::sqrt(s) >= distance: for any s that is a sum of squares (or NaN),
/// s >= SquareReaching(d) exactly when std::sqrt(s) >= d, with no square root taken. NaN for a NaN
/// distance, which nothing reaches.
float SquareReaching(float distance);
}  // namespace math

}  // namespace engine
