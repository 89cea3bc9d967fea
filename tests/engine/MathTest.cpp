// The squared-distance threshold against the square root it stands in for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/Math.h"

namespace {

using engine::math::SquareReaching;

// Compares the cheap test, square >= threshold, with the exact one, root >= distance, and demands
// the same answer for every sampled square. The fixed seed repeats the same samples on each run
// with the same library.
TEST(MathTest, SquareReachingAgreesWithTheSquareRootEverywhere) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The extremes matter: 1e20 squared overflows a float to infinity, zero and negative distances
    // are reached by any real root, and NaN compares false with everything.
    for (float d : {0.05f, 0.1f, 1.0f, 3.0f, 1e-20f, 1e20f, 0.0f, -0.0f, -1.0f, inf, nan}) {
        const float reach = SquareReaching(d);
        std::vector<float> squares = {0.0f, inf, nan, d * d};
        if (std::isfinite(reach)) {
            // Both sides of the threshold, and squares near d * d.
            squares.push_back(reach);
            squares.push_back(std::nextafter(reach, 0.0f));
            squares.push_back(std::nextafter(reach, inf));
        }
        for (int i = 0; i < 2000; ++i) squares.push_back(d * d * (0.999f + 0.002f * unit(rng)));
        for (int i = 0; i < 2000; ++i) {
            // These squared lengths run from 0 to about 8 times d * d, so they fall on both sides
            // of the threshold.
            const float x = unit(rng) * 2.0f * d, y = unit(rng) * 2.0f * d, z = unit(rng) * 0.1f * d;
            squares.push_back(x * x + y * y + z * z);
        }
        for (float s : squares)
            ASSERT_EQ(s >= reach, std::sqrt(s) >= d) << "distance " << d << ", square " << s << ", threshold " << reach;
    }
}

}  // namespace
