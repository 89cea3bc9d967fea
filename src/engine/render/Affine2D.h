// A 2D affine map (rotation, scale, shear, translation) used to place drawn things on screen.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {

struct Affine2D {
    // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise in a y-up space.
    static Affine2D Rotate(float degrees) {
        float r = degrees * math::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Translate * Rotate * Scale, the placement of a transform in its parent.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
        if (degrees == 0.0f) return {s.x, 0, 0, s.y, t.x, t.y};
        float r = degrees * math::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (directions).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    /// The axis-aligned box round a rectangle mapped: the least and greatest x and y of its corners.
    struct Box {
        float minX, minY, maxX, maxY;
    };
    Box BoxOf(const Rect& r) const {
        const Vector2 c[4] = {Apply({r.x, r.y}), Apply({r.x + r.width, r.y}), Apply({r.x, r.y + r.height}),
                              Apply({r.x + r.width, r.y + r.height})};
        Box box{c[0].x, c[0].y, c[0].x, c[0].y};
        for (const auto& p : c) {
            box.minX = std::min(box.minX, p.x); box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y); box.maxY = std::max(box.maxY, p.y);
        }
        return box;
    }
    /// Inverse map; the identity when the map is singular.
    Affine2D Inverse() const {
        float det = Determinant();
        if (std::abs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
