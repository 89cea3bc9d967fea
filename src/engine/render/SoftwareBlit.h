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
/// colour, the rows are drawn only across that (the same picture, sooner). Given `cut`, only the
/// pixels inside it are drawn, each exactly as without it (the rows are found inside `clip`).
void BlitAffine(SDL_Surface* target, const BlitClip& clip, const SDL_Surface* src, const float srcRect[4], Vector2 p0,
                Vector2 ex, Vector2 ey, Color color, bool additive, const ColourBounds* colour = nullptr,
                const BlitClip* cut = nullptr);

/// How rows are blended: one pixel at a time, or eight or sixteen at once with the processor's
/// vectors. Every way gives the same picture.
enum class BlitPath { OneByOne, EightAtATime, SixteenAtATime };

/// Uses the widest way up to `widest` that the processor has (by default the widest it has), for
/// these blits and the upright ones (UprightBlit.h), and returns the one now in use here (tests
/// compare them).
BlitPath UseBlitPath(BlitPath widest);

}  // namespace engine
