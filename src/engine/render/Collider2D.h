// Base of the 2D colliders the ray pick tests: an offset from the object's origin and the shape test.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset{};        ///< shape centre in the object's local space
    bool isTrigger = false;  ///< triggers are still hit by the ray pick, like the engine's default

    /// Whether a world point lies inside the shape.
    virtual bool OverlapPoint(Vector2 world) const = 0;
    /// Ray from `origin` along the unit vector `direction`: the distance of the first contact within
    /// `maxDistance` (0 when the origin is inside), or false.
    virtual bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const = 0;

    /// Every collider that has woken up and is not destroyed, in creation order.
    static const std::vector<Collider2D*>& all() { return all_; }

    void Awake() override;
    void OnDestroy() override;
    ~Collider2D() override;

protected:
    /// Reads "offset" and "isTrigger".
    void ConfigureCollider(const Settings& s);

private:
    static inline std::vector<Collider2D*> all_;
};

}  // namespace engine
