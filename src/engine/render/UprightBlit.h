// Upright, unscaled pictures drawn straight into a software target, pixel for pixel as SDL's software
// renderer would copy them (its blend and modulation arithmetic, its rounding of the rectangle, its
// clipping), but many pixels at a time.
#pragma once

#include <cstdint>

#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// An ARGB8888 texture's pixels as the software renderer holds them (alpha not premultiplied).
struct TexturePixels {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};

/// A texture of an ARGB8888 picture; `readable` makes it one whose pixels ReadTexturePixels can
/// read (streaming), for a software renderer that draws upright pictures itself.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool readable);

/// The pixels of a streaming ARGB8888 texture of a software renderer (read only); false for any
/// other texture.
bool ReadTexturePixels(SDL_Texture* texture, TexturePixels& out);

/// Where an SDL copy of `w` x `h` texture pixels from (sx, sy) to the float rectangle `dst`
/// (viewport pixels, offset by (offsetX, offsetY) into the target) lands unscaled: its target
/// rectangle before clipping, and the source rectangle SDL uses. False when SDL would scale it (or
/// draw nothing).
struct UprightCopy {
    int srcX, srcY, w, h;  ///< texture pixels, inside the texture
    int x, y;              ///< target pixel of the source's top-left corner
};
bool PlaceUpright(int textureW, int textureH, int sx, int sy, int sw, int sh, float dx, float dy, float dw, float dh,
                  int viewportW, int viewportH, int offsetX, int offsetY, UprightCopy& out);

/// Draws a placed copy into `target` (ARGB8888 or XRGB8888), clipped to `clip`, blended normally
/// with the modulation r, g, b, a (255: none). `opaque` says every source pixel is opaque (then an
/// unmodulated copy is a plain copy).
void BlitUpright(SDL_Surface* target, const BlitClip& clip, const TexturePixels& src, const UprightCopy& copy, uint8_t r,
                 uint8_t g, uint8_t b, uint8_t a, bool opaque);

/// Uses the widest row kernels up to `widest` that the processor has (UseBlitPath calls it).
void UseUprightPath(BlitPath widest);

}  // namespace engine
