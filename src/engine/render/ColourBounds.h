// Where a picture has colour, as the octagon around its coloured texels: the software blit draws a
// turned sprite's rows only across it, not across the transparent margins of its rectangle.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class ColourBounds {
public:
    /// Along u, v, u + v and u - v (texel column and row).
    static constexpr int kDirections = 4;

    ColourBounds() = default;
    /// From an ARGB8888 picture premultiplied by alpha: a texel has colour when any of its bytes is not 0.
    explicit ColourBounds(const SDL_Surface* picture);

    /// Whether it was made from a picture, and of what size.
    bool known() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Whether any texel has colour; the bounds below mean something only then.
    bool any() const { return any_; }
    /// The least and greatest value of a direction over the coloured texels.
    int lowest(int direction) const { return low_[direction]; }
    int highest(int direction) const { return high_[direction]; }

    /// Whether the texel box [x0, x1] x [y0, y1] (inside the picture) is certainly without colour.
    /// Told from a table of counts kept for pictures up to kCountedTexels; false when there is none.
    bool NoColourIn(int x0, int y0, int x1, int y1) const {
        if (counts_.empty()) return false;
        const std::size_t w = static_cast<std::size_t>(width_) + 1;
        const auto at = [&](int x, int y) { return counts_[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]; };
        return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
    }
    bool counted() const { return !counts_.empty(); }
    static constexpr int kCountedTexels = 512 * 512;

private:
    int width_ = 0, height_ = 0;
    bool any_ = false;
    int low_[kDirections] = {}, high_[kDirections] = {};
    /// Coloured texels above and left of each corner, (width + 1) x (height + 1): any box's count
    /// from four entries.
    std::vector<uint32_t> counts_;
};

}  // namespace engine
