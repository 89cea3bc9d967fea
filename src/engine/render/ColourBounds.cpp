// One pass over the picture.
#include "engine/render/ColourBounds.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {

// Scans an ARGB8888 surface once and keeps the extremes of column, row, sum and difference over
// its non-zero texels. A null, empty or differently formatted surface leaves the defaults, so
// known() stays false.
ColourBounds::ColourBounds(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return;
    width_ = s->w;
    height_ = s->h;
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < width_; ++x) {
            if (row[x] == 0) continue;
            const int along[kDirections] = {x, y, x + y, x - y};
            for (int k = 0; k < kDirections; ++k) {
                // The first coloured texel sets both ends, as the initial 0 is no measurement: (3,
                // 5) alone gives 3, 5, 8 and -2.
                low_[k] = any_ ? std::min(low_[k], along[k]) : along[k];
                high_[k] = any_ ? std::max(high_[k], along[k]) : along[k];
            }
            any_ = true;
        }
    }
}

}  // namespace engine
