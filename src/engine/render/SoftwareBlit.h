// A fast path for the offscreen software picture: turned, flipped or sheared textured quads drawn
// straight into the target surface with bilinear sampling (the software renderer's own triangles
// are several times slower and unfiltered).
#pragma once

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

class ColourBounds;

struct BlitClip {
    int x0, y0, x1, y1;  ///< target pixels, half-open
};

/// Multiplies the colour channels of an ARGB8888 picture by its alpha, in place.
void Premultiply(SDL_Surface* surface);


/// Draws `src` pixels [sx, sy, sw, sh] of an ARGB8888 picture premultiplied by its alpha (see
/// Premultiply) onto an opaque ARGB8888 or XRGB8888 target over the
/// parallelogram p0 + s*ex + t*ey (s, t in 0..1; t = 0 is the picture's bottom row), tinted by
/// `color`, blended normally or additively. Coordinates are target pixels. Given where the picture has
/// colour, the rows are drawn only across that (the same picture, sooner).
void BlitAffine(SDL_Surface* target, const BlitClip& clip, const SDL_Surface* src, const float srcRect[4], Vector2 p0,
                Vector2 ex, Vector2 ey, Color color, bool additive, const ColourBounds* colour = nullptr);

/// Whether rows are blended eight pixels at a time where the processor can (the default) or one by
/// one; both give the same picture. Returns whether the vector path is now in use (tests compare them).
bool UseVectorBlit(bool on);

}  // namespace engine
