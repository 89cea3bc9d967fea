// Two chamfer passes over the eight neighbours give the exact Chebyshev distance.
#include "engine/render/EmptyDistanceMap.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Sets coloured texels to 0 and the rest to kFar, then spreads the distances in two sweeps, one
// from the top left and one back from the bottom right. Each sweep compares a cell with the four
// neighbours it has already visited, so the loop directions matter. A null, empty or non-ARGB8888
// surface leaves the map empty.
EmptyDistanceMap::EmptyDistanceMap(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return;
    width_ = s->w;
    height_ = s->h;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kFar);
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < width_; ++x)
            if (row[x] != 0) cells_[static_cast<std::size_t>(y) * width_ + x] = 0;
    }
    auto cell = [&](int x, int y) -> uint8_t& { return cells_[static_cast<std::size_t>(y) * width_ + x]; };
    auto relax = [&](int x, int y, int nx, int ny) {
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) return;
        // The sum is an int: 255 + 1 gives 256 and loses to the stored 255, where a byte would
        // wrap to 0 and pass for colour.
        cell(x, y) = static_cast<uint8_t>(std::min<int>(cell(x, y), cell(nx, ny) + 1));
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            relax(x, y, x - 1, y);
            relax(x, y, x - 1, y - 1);
            relax(x, y, x, y - 1);
            relax(x, y, x + 1, y - 1);
        }
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = width_ - 1; x >= 0; --x) {
            relax(x, y, x + 1, y);
            relax(x, y, x + 1, y + 1);
            relax(x, y, x, y + 1);
            relax(x, y, x - 1, y + 1);
        }
}

}  // namespace engine
