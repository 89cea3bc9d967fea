// Quadratic and cubic Bezier evaluation by repeated interpolation (de Casteljau).
#include "tools/Bezier.h"

using engine::Vector2;

Vector2 Bezier::EvaluateQuadratic(Vector2 a, Vector2 b, Vector2 c, float t) {
    Vector2 p0 = Vector2::Lerp(a, b, t);
    Vector2 p1 = Vector2::Lerp(b, c, t);
    return Vector2::Lerp(p0, p1, t);
}

// Blends two quadratics that share the middle controls b and c, so the same t serves all three
// levels of interpolation.
Vector2 Bezier::EvaluateCubic(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float t) {
    Vector2 p0 = EvaluateQuadratic(a, b, c, t);
    Vector2 p1 = EvaluateQuadratic(b, c, d, t);
    return Vector2::Lerp(p0, p1, t);
}

Vector2 Bezier::Bezier4At(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float t) {
    // Bernstein weights always add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * t * u * u) + c * (3.0f * t * t * u) + d * (t * t * t);
}
