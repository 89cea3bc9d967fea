// The 2D ray pick against the colliders of the scene (taps on towers, planes and the monster).
#pragma once

#include <limits>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< none: nothing was hit
    Vector2 point{};                 ///< world point of the contact
    float distance = 0.0f;           ///< from the ray's origin

    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    /// First collider along the ray within `distance`. A zero direction picks the colliders under the
    /// origin point. Contacts at the same distance go to the one drawn on top (sorting layer and order of
    /// a renderer on the collider's object), then the one nearer the camera (smaller z), then the older.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
    /// Every contact along the ray, nearest first (same order as Raycast).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity());
    /// The collider under a world point (the top one, as for Raycast), or none.
    static Collider2D* OverlapPoint(Vector2 point);
};

}  // namespace engine
