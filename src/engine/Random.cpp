// Own range mapping (not std distributions) so the same seed gives the same game on every library.
#include "engine/Random.h"

#include <cmath>

namespace engine {

void Random::InitState(uint64_t seed) { engine_.seed(seed); }

uint64_t Random::Next() { return engine_(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::value() {
    // 24 random bits give every float step in [0, 1], both ends included.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * 3.14159265358979f;
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
