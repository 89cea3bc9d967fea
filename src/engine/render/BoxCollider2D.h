// A rectangle collider; it turns and scales with its object.
#pragma once

#include "engine/render/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT("BoxCollider2D")
public:
    Vector2 size{1.0f, 1.0f};  ///< local size before the object's scale

    bool OverlapPoint(Vector2 world) const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const override;
    void Configure(const Settings& s) override;
};

}  // namespace engine
