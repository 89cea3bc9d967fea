// The few helpers of Math.h that are not one line.
#include "engine/Math.h"

#include <cmath>
#include <limits>

namespace engine::math {

float SquareReaching(float distance) {
    if (std::isnan(distance)) return distance;
    if (distance <= 0.0f) return 0.0f;
    // The square root is correctly rounded and never falls as its argument grows: the answer is
    // within a few steps of distance * distance.
    float s = distance * distance;
    const float up = std::numeric_limits<float>::infinity();
    while (!(std::sqrt(s) >= distance) && s < up) s = std::nextafter(s, up);
    while (s > 0.0f && std::sqrt(std::nextafter(s, 0.0f)) >= distance) s = std::nextafter(s, 0.0f);
    return s;
}

}  // namespace engine::math
