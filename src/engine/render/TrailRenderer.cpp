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
    double now = Time::time();
    while (!points_.empty() && now - points_.front().birth > time) points_.pop_front();
    if (!emitting) return;
    Vector3 p = transform()->position();
    // The last point dropped is kept beside the list: reading it there spares a trip into the list.
    if (points_.empty() || Vector3::Distance(last_, p) >= minVertexDistance) {
        points_.push_back({p, now});
        last_ = p;
    }
}

}  // namespace engine
