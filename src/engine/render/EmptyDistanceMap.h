// How far every texel of a picture lies from the nearest texel with any colour in it, so that the
// software blit can step over the transparent stretches of a turned sprite without reading them.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class EmptyDistanceMap {
public:
    EmptyDistanceMap() = default;
    /// From an ARGB8888 picture premultiplied by alpha (a texel is empty when all its bytes are 0).
    explicit EmptyDistanceMap(const SDL_Surface* picture);

    bool empty() const { return cells_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Chebyshev distance in texels from (x, y), clamped into the picture, to the nearest texel that is
    /// not empty: every texel closer than that is empty. At most kFar.
    int At(int x, int y) const {
        x = x < 0 ? 0 : x >= width_ ? width_ - 1 : x;
        y = y < 0 ? 0 : y >= height_ ? height_ - 1 : y;
        return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    }

    static constexpr int kFar = 255;  ///< the distance of a picture with no colour at all, and the cap

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> cells_;  ///< row by row
};

}  // namespace engine
