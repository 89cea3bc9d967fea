// A fading trail behind a moving object: points are dropped as the object moves and fade over `time`.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
    ENGINE_COMPONENT("TrailRenderer")

public:
    DrawRole drawRole() const override { return DrawRole::Trail; }
    struct Point {
        Vector3 position;
        double birth;  ///< game time the point was dropped
    };

    float time = 2.0f;          ///< seconds a point lives
    float startWidth = 0.08f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    /// The live points, oldest first.
    std::span<const Point> points() const { return {points_.data() + first_, points_.size() - first_}; }
    void Clear() {
        points_.clear();
        first_ = 0;
    }

    void Configure(const Settings& s) override;
    void LateUpdate() override;

private:
    /// Points in the order dropped; those before first_ have expired. Expired ones are let go in
    /// batches, so that a trail at its length drops and adds points without allocating.
    std::vector<Point> points_;
    std::size_t first_ = 0;
    Vector3 last_{};  ///< position of points_.back() while there is one
    float reachFor_ = -1.0f;  ///< the minVertexDistance that reach_ was worked out for
    float reach_ = 0.0f;      ///< the least squared distance that is at least minVertexDistance
};

}  // namespace engine
