// The rectangle arithmetic of SDL_RenderCopyF on the software renderer (the source cut to the
// texture, the destination truncated to whole pixels, the blit clipped to the clip rectangle), and
// the rows handed to the widest kernel the processor has.
#include "engine/render/UprightBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/UprightRows.h"

namespace engine {
namespace {

struct Kernels {
    blit::BlendRow blend;
    blit::ModulateRow modulate;
};

Kernels ChooseKernels(BlitPath widest) {
#ifdef AIRPORT_UPRIGHT_VECTORS
    if (widest != BlitPath::OneByOne && __builtin_cpu_supports("avx2")) return {&blit::BlendRowAvx2, &blit::ModulateRowAvx2};
#endif
    return {&blit::BlendRowPlain, &blit::ModulateRowPlain};
}

Kernels& CurrentKernels() {
    static Kernels kernels = ChooseKernels(BlitPath::SixteenAtATime);
    return kernels;
}

}  // namespace

void UseUprightPath(BlitPath widest) { CurrentKernels() = ChooseKernels(widest); }

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* s, bool readable) {
    if (!s) return nullptr;
    if (!readable || s->format->format != SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(renderer, s);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (!t) return SDL_CreateTextureFromSurface(renderer, s);
    if (SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(t);
        return SDL_CreateTextureFromSurface(renderer, s);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

bool ReadTexturePixels(SDL_Texture* texture, TexturePixels& out) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    // The software renderer hands out the texture's own pixels; unlocking changes nothing.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_UnlockTexture(texture);
    out = {static_cast<const uint8_t*>(pixels), pitch, w, h};
    return pixels != nullptr;
}

bool PlaceUpright(int tw, int th, int sx, int sy, int sw, int sh, float dx, float dy, float dw, float dh, int vw, int vh,
                  int offsetX, int offsetY, UprightCopy& out) {
    // SDL_RenderCopyF: the source cut to the texture, nothing drawn for a destination that misses
    // the viewport.
    SDL_Rect from{sx, sy, sw, sh}, texture{0, 0, tw, th}, cut;
    if (!SDL_IntersectRect(&from, &texture, &cut)) return false;
    SDL_FRect to{dx, dy, dw, dh}, view{0.0f, 0.0f, static_cast<float>(vw), static_cast<float>(vh)};
    if (!SDL_HasIntersectionF(&to, &view)) return false;
    // The software renderer truncates the destination to whole pixels and scales when the sizes differ.
    if (static_cast<int>(dw) != cut.w || static_cast<int>(dh) != cut.h) return false;
    out = {cut.x, cut.y, cut.w, cut.h, static_cast<int>(dx) + offsetX, static_cast<int>(dy) + offsetY};
    return true;
}

void BlitUpright(SDL_Surface* target, const BlitClip& clip, const TexturePixels& src, const UprightCopy& c, uint8_t r, uint8_t g,
                 uint8_t b, uint8_t a, bool opaque) {
    if (!target || !src.pixels) return;
    // SDL_UpperBlit's clipping: the destination cut to the clip rectangle, the source moved with it.
    const int x0 = std::max(c.x, clip.x0), y0 = std::max(c.y, clip.y0);
    const int x1 = std::min(c.x + c.w, clip.x1), y1 = std::min(c.y + c.h, clip.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    const blit::Modulation mod{r, g, b, a};
    const Kernels& k = CurrentKernels();
    SDL_LockSurface(target);
    uint8_t* dpix = static_cast<uint8_t*>(target->pixels);
    for (int y = y0; y < y1; ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(dpix + static_cast<std::ptrdiff_t>(y) * target->pitch) + x0;
        const auto* row = reinterpret_cast<const uint32_t*>(src.pixels + static_cast<std::ptrdiff_t>(c.srcY + y - c.y) * src.pitch) +
                          (c.srcX + x0 - c.x);
        if (!mod.none()) k.modulate(dst, row, n, mod);
        else if (opaque) std::memcpy(dst, row, static_cast<std::size_t>(n) * 4);
        else k.blend(dst, row, n);
    }
    SDL_UnlockSurface(target);
}

}  // namespace engine
