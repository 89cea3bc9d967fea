// Evaluation of quadratic and cubic Bezier curves on 2D points.
#pragma once

#include "engine/Math.h"

class Bezier {
public:
    /// Point at t of the quadratic curve a-b-c; t is clamped to [0, 1].
    static engine::Vector2 EvaluateQuadratic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float t);
    /// Point at t of the cubic curve a-b-c-d; t is clamped to [0, 1].
    static engine::Vector2 EvaluateCubic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d,
                                         float t);
    /// Bernstein form of the cubic curve; t is not clamped, so values outside [0, 1] extrapolate.
    static engine::Vector2 Bezier4At(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d,
                                     float t);
};
