// One pass over the picture.
#include "engine/render/ColourBounds.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {

ColourBounds::ColourBounds(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return;
    width_ = s->w;
    height_ = s->h;
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    const bool count = static_cast<int64_t>(width_) * height_ <= kCountedTexels;
    const std::size_t w = static_cast<std::size_t>(width_) + 1;
    if (count) counts_.assign(w * (static_cast<std::size_t>(height_) + 1), 0);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * s->pitch);
        if (count) {
            // Each corner: the row's count so far plus the corner above it.
            uint32_t inRow = 0;
            uint32_t* below = counts_.data() + (static_cast<std::size_t>(y) + 1) * w;
            const uint32_t* above = below - w;
            for (int x = 0; x < width_; ++x) {
                inRow += row[x] != 0;
                below[x + 1] = above[x + 1] + inRow;
            }
        }
        for (int x = 0; x < width_; ++x) {
            if (row[x] == 0) continue;
            const int along[kDirections] = {x, y, x + y, x - y};
            for (int k = 0; k < kDirections; ++k) {
                low_[k] = any_ ? std::min(low_[k], along[k]) : along[k];
                high_[k] = any_ ? std::max(high_[k], along[k]) : along[k];
            }
            any_ = true;
        }
    }
}

}  // namespace engine
