// A circle collider; its radius grows with the larger of the object's x and y scales.
#pragma once

#include "engine/render/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT("CircleCollider2D")
public:
    float radius = 0.5f;  ///< local radius before the object's scale

    Vector2 worldCenter() const;
    float worldRadius() const;
    bool OverlapPoint(Vector2 world) const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const override;
    void Configure(const Settings& s) override;
};

}  // namespace engine
