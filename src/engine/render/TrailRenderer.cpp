// Trail points follow the object and expire after the trail time.
#include "engine/render/TrailRenderer.h"

#include "engine/Instantiate.h"
#include "engine/Time.h"

namespace engine {

void TrailRenderer::Configure(const Settings& s) {
    ConfigureRenderer(s);
    time = ReadFloat(s, "time", time);
    startWidth = ReadFloat(s, "startWidth", startWidth);
    endWidth = ReadFloat(s, "endWidth", endWidth);
    minVertexDistance = ReadFloat(s, "minVertexDistance", minVertexDistance);
    startColor = ReadColor(s, "startColor", startColor);
    endColor = ReadColor(s, "endColor", endColor);
    emitting = ReadBool(s, "emitting", emitting);
}

void TrailRenderer::LateUpdate() {
    if (!drawing()) {
        Component::LateUpdate();  // never seen: no step from now on
        return;
    }
    double now = Time::time();
    while (first_ < points_.size() && now - points_[first_].birth > time) ++first_;
    if (first_ == points_.size()) {
        points_.clear();
        first_ = 0;
    } else if (first_ >= 32 && first_ * 2 >= points_.size()) {
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    if (!emitting) return;
    Vector3 p = transform()->position();
    // The last point dropped is kept beside the list: reading it there spares a trip into the list.
    // Distance(last_, p) >= minVertexDistance, told from the square (the root is the slow part).
    if (minVertexDistance != reachFor_) {
        reachFor_ = minVertexDistance;
        reach_ = math::SquareReaching(minVertexDistance);
    }
    if (first_ == points_.size() || (last_ - p).SqrMagnitude() >= reach_) {
        points_.push_back({p, now});
        last_ = p;
    }
}

}  // namespace engine
