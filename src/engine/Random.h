// The one seeded random source, with the engine's ranges.
#pragma once

#include <cstdint>
#include <random>

#include "engine/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    /// A point inside the unit disc.
    static Vector2 insideUnitCircle();

private:
    static uint64_t Next();
    static inline std::mt19937_64 engine_{20261223u};
};

}  // namespace engine
