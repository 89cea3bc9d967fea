// Shake offsets from the engine's one random source, so a seeded run shakes the same way.
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace engine {

// Builds a random path of offsets once, then plays it back by interpolating between neighbours.
// Startup fills the list before Apply reads it through OffsetAt, and a restart replays the same
// path. With vibrato 10 and 0.5 s there are 5 segments: four random offsets between two zeros,
// fading from 1 to 0.25.
void ShakeTween::Startup() {
    const int steps = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    waypoints_.assign(1, Vector3{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < steps; ++i) {
        if (i > 1) angle = angle - 180.0f + Random::Range(-randomness, randomness);
        const float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(steps - 1) : 1.0f;
        const float rad = angle * math::Deg2Rad;
        Vector3 offset{std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade,
                       std::sin(rad + 1.0f) * strength.z * fade};
        if (snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        waypoints_.push_back(offset);
    }
    waypoints_.push_back(Vector3{});
    applied_ = {};
}

Vector3 ShakeTween::OffsetAt(float raw) const {
    if (waypoints_.size() < 2) return {};
    raw = std::clamp(raw, 0.0f, 1.0f);
    const float segments = static_cast<float>(waypoints_.size() - 1);
    const float scaled = raw * segments;
    // Capping the index keeps i + 1 valid at raw = 1, where u becomes 1.
    auto i = static_cast<std::size_t>(std::min(scaled, segments - 1.0f));
    const float u = scaled - static_cast<float>(i);
    return waypoints_[i] + (waypoints_[i + 1] - waypoints_[i]) * u;
}

void ShakeTween::Apply(float raw, float /*eased*/) {
    if (!getter || !setter) return;
    const Vector3 offset = OffsetAt(raw);
    // Taking off the previous offset first preserves movement made by others since the last call.
    setter(getter() - applied_ + offset);
    applied_ = offset;
}

}  // namespace engine
