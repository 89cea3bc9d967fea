// A fading trail behind a moving object: points are dropped as the object moves and fade over `time`.
#pragma once

#include <deque>
#include <memory>

#include "engine/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
    ENGINE_COMPONENT("TrailRenderer")
public:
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

    const std::deque<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void Configure(const Settings& s) override;
    void LateUpdate() override;

private:
    std::deque<Point> points_;
    Vector3 last_{};  ///< position of points_.back() while there is one
};

}  // namespace engine
