// Collider registry and the shape tests of the box and circle colliders.
#include "engine/render/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/CircleCollider2D.h"

namespace engine {

// Keeps one shared list of the colliders that are awake and answers point and ray queries against
// boxes and circles. Awake adds a collider once even if it runs again, and both OnDestroy and the
// destructor take it out, so the list holds no pointer to a dead object. The ray tests report 0
// for an origin inside the shape, and they write `distance` only when they return true. Both rely
// on a direction of length 1, because the ray parameter is handed back as the distance.
void Collider2D::Awake() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void Collider2D::OnDestroy() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

// Covers a collider that is deleted without OnDestroy; when the pointer is already gone the erase
// changes nothing.
Collider2D::~Collider2D() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

void Collider2D::ConfigureCollider(const Settings& s) {
    offset = ReadVector2(s, "offset", offset);
    isTrigger = ReadBool(s, "isTrigger", isTrigger);
}

// The box test runs in the object's local space: an affine map keeps the ray parameter, so the local
// hit parameter is the world distance along the unit direction.
bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Vector3 s = transform()->lossyScale();
    // Must come before the inverse transform, since a scale of 0 cannot be inverted.
    if (size.x == 0.0f || size.y == 0.0f || s.x == 0.0f || s.y == 0.0f) return false;  // no area
    Vector3 l = transform()->InverseTransformPoint(world);
    Vector2 h{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    return std::abs(l.x - offset.x) <= h.x && std::abs(l.y - offset.y) <= h.y;
}

bool BoxCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    if (size.x == 0.0f || size.y == 0.0f || s.x == 0.0f || s.y == 0.0f) return false;
    if (OverlapPoint(origin)) {
        distance = 0.0f;
        return true;
    }
    Vector3 o = t->InverseTransformPoint(origin);
    // Subtracting two mapped points cancels the translation and leaves the local direction. It is
    // not normalised: under a scale of 2 it has length 0.5, which keeps the parameter in world
    // units.
    Vector3 e = t->InverseTransformPoint(origin + direction);
    float d[2] = {e.x - o.x, e.y - o.y};
    float p[2] = {o.x - offset.x, o.y - offset.y};
    float h[2] = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    float tMin = 0.0f, tMax = maxDistance;
    for (int axis = 0; axis < 2; ++axis) {
        // The ray runs parallel to this pair of sides, so there is nothing to divide by: it lies
        // between them all the way or misses.
        if (std::abs(d[axis]) < 1e-9f) {
            if (std::abs(p[axis]) > h[axis]) return false;
            continue;
        }
        float t1 = (-h[axis] - p[axis]) / d[axis];
        float t2 = (h[axis] - p[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        // Narrows the stretch of ray that is inside both pairs of sides. With half width 1, p.x =
        // -3 and d.x = 1 the entry is 2 and the exit 4; a maxDistance of 1.5 leaves tMin above
        // tMax, a miss.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

void BoxCollider2D::Configure(const Settings& s) {
    ConfigureCollider(s);
    size = ReadVector2(s, "size", size);
}

Vector2 CircleCollider2D::worldCenter() const { return transform()->TransformPoint(offset); }

float CircleCollider2D::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    return std::abs(radius) * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    float r = worldRadius();
    return r > 0.0f && (world - worldCenter()).SqrMagnitude() <= r * r;
}

bool CircleCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const {
    float r = worldRadius();
    if (r <= 0.0f) return false;
    Vector2 m = origin - worldCenter();
    float c = m.SqrMagnitude() - r * r;
    if (c <= 0.0f) {
        distance = 0.0f;
        return true;
    }
    float b = Vector2::Dot(m, direction);
    if (b > 0.0f) return false;  // outside and pointing away
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    // Nearer root of t² + 2bt + c = 0. For m = (-5, 0), direction (1, 0) and r = 2: c = 21, b =
    // -5, disc = 4, so t = 5 - 2 = 3.
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(0.0f, t);
    return true;
}

void CircleCollider2D::Configure(const Settings& s) {
    ConfigureCollider(s);
    radius = ReadFloat(s, "radius", radius);
}

}  // namespace engine
