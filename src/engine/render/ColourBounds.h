// Where a picture has colour, as the octagon around its coloured texels: the software blit draws a
// turned sprite's rows only across it, not across the transparent margins of its rectangle.
#pragma once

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

private:
    int width_ = 0, height_ = 0;
    bool any_ = false;
    int low_[kDirections] = {}, high_[kDirections] = {};
};

}  // namespace engine
