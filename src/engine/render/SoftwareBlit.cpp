// Scanline affine texture mapping in 16.16 fixed point. For each target row the span inside the
// parallelogram is found analytically; texels outside the source rectangle count as transparent,
// which gives the edges their anti-aliasing. The source is premultiplied by alpha, so filtering does
// not darken edges and blending is one multiply per channel pair.
#include "engine/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/render/BlitRows.h"
#include "engine/render/ColourBounds.h"
#include "engine/render/UprightBlit.h"

namespace engine {

using blit::kRowBatch;
using blit::RoundHalfAway;
using blit::BlendRowsPlain;
using blit::FindRowsPlain;
using blit::Octagon;
using blit::RowBlender;
using blit::RowFinder;
using blit::RowGeometry;
using blit::RowSpan;
using blit::SpanSource;
#ifdef AIRPORT_BLIT_VECTORS
using blit::BlendRowsAvx2;
using blit::BlendRowsAvx512;
using blit::FindRowsAvx2;
#endif

namespace {

struct Blitter {
    RowFinder find;
    RowBlender blend;
};

Blitter ChooseBlitter(BlitPath widest) {
#ifdef AIRPORT_BLIT_VECTORS
    if (widest == BlitPath::SixteenAtATime && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2"))
        return {&FindRowsAvx2, &BlendRowsAvx512};
    if (widest != BlitPath::OneByOne && __builtin_cpu_supports("avx2")) return {&FindRowsAvx2, &BlendRowsAvx2};
#endif
    return {&FindRowsPlain, &BlendRowsPlain};
}

Blitter& CurrentBlitter() {
    static Blitter blitter = ChooseBlitter(BlitPath::SixteenAtATime);
    return blitter;
}

}  // namespace

BlitPath UseBlitPath(BlitPath widest) {
    CurrentBlitter() = ChooseBlitter(widest);
    UseUprightPath(widest);
#ifdef AIRPORT_BLIT_VECTORS
    if (CurrentBlitter().blend == &BlendRowsAvx512) return BlitPath::SixteenAtATime;
    if (CurrentBlitter().blend == &BlendRowsAvx2) return BlitPath::EightAtATime;
#endif
    return BlitPath::OneByOne;
}

void Premultiply(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            if (a == 255) continue;
            auto m = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255; };
            row[x] = (a << 24) | (m(16) << 16) | (m(8) << 8) | m(0);
        }
    }
    SDL_UnlockSurface(s);
}

void BlitAffine(SDL_Surface* target, const BlitClip& clip, const SDL_Surface* src, const float srcRect[4], Vector2 p0,
                Vector2 ex, Vector2 ey, Color color, bool additive, const ColourBounds* colour, const BlitClip* cut) {
    // A window's pixels are often XRGB8888: the same layout, the alpha byte unused (written opaque).
    const Uint32 targetFormat = target ? target->format->format : 0;
    if (!target || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888))
        return;
    // Bounds made from another picture say nothing about this one.
    if (colour && (!colour->known() || colour->width() != src->w || colour->height() != src->h)) colour = nullptr;
    if (colour && !colour->any()) return;
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::abs(det) < 1e-6f) return;
    RowGeometry g;
    // (s, t) of a target point q: inverse of [ex ey] applied to q - p0.
    g.is_x = ey.y / det;
    g.is_y = -ey.x / det;
    g.it_x = -ex.y / det;
    g.it_y = ex.x / det;
    g.p0 = p0;

    g.sx = srcRect[0];
    g.sy = srcRect[1];
    g.sw = srcRect[2];
    g.sh = srcRect[3];
    const int srcX0 = std::max(0, static_cast<int>(std::floor(g.sx)));
    const int srcY0 = std::max(0, static_cast<int>(std::floor(g.sy)));
    const int srcX1 = std::min(src->w, static_cast<int>(std::ceil(g.sx + g.sw)));  // exclusive
    const int srcY1 = std::min(src->h, static_cast<int>(std::ceil(g.sy + g.sh)));
    if (srcX1 <= srcX0 || srcY1 <= srcY0) return;

    // Bounding box of the parallelogram, clipped.
    Vector2 c[4] = {p0, p0 + ex, p0 + ey, p0 + ex + ey};
    float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
    for (const auto& p : c) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    // Each row is found on its own: rows outside the cut are simply not drawn.
    const int y0 = std::max({clip.y0, static_cast<int>(std::floor(minY)), cut ? cut->y0 : clip.y0});
    const int y1 = std::min({clip.y1, static_cast<int>(std::ceil(maxY)), cut ? cut->y1 : clip.y1});
    g.bx0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    g.bx1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)));
    if (y0 >= y1 || g.bx0 >= g.bx1) return;

    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f)); };
    const uint32_t mr = ch(color.r), mg = ch(color.g), mb = ch(color.b), ma = ch(color.a);
    if (ma == 0) return;

    // Texture coordinate of (s, t): u = sx + s*sw, v = sy + (1 - t)*sh; sampled at texel centres.
    g.du_dx = g.is_x * g.sw;
    g.dv_dx = -g.it_x * g.sh;
    // A pixel is drawn when its centre lies within half a texel outside the rectangle (the bilinear
    // fringe fades it out).
    g.padS = 0.5f / std::max(g.sw, 1.0f);
    g.padT = 0.5f / std::max(g.sh, 1.0f);
    g.s00 = g.is_x * (0.5f - p0.x);
    g.t00 = g.it_x * (0.5f - p0.x);

    const int32_t dux = static_cast<int32_t>(RoundHalfAway(g.du_dx * 65536.0f));
    const int32_t dvx = static_cast<int32_t>(RoundHalfAway(g.dv_dx * 65536.0f));
    g.dux = dux;
    g.dvx = dvx;
    SpanSource span{static_cast<const uint8_t*>(src->pixels),  // premultiplied by alpha
                          src->pitch, srcX0, srcY0, srcX1, srcY1, mr, mg, mb, ma,
                          mr == 256 && mg == 256 && mb == 256 && ma == 256, additive, dux, dvx, target->w, false};
    const Blitter& blitter = CurrentBlitter();
    std::optional<Octagon> octagon;
    if (colour) {
        octagon.emplace(*colour, dux, dvx);
        // Rows narrowed to the octagon reach at most a pixel (and rounding) past its bounds on u
        // and v; with room for that and the second texel, they read inside the rectangle only.
        auto clear = [](int64_t low, int64_t high, int64_t step, int first, int end) {
            const int64_t slack = 2 * std::llabs(step);
            return low - slack >= int64_t{first} * 65536 && high + slack < (int64_t{end} - 1) * 65536;
        };
        span.inside = clear(octagon->low[0], octagon->high[0], dux, srcX0, srcX1) && clear(octagon->low[1], octagon->high[1], dvx, srcY0, srcY1);
    }

    SDL_LockSurface(target);
    uint8_t* dpix = static_cast<uint8_t*>(target->pixels);
    // Rows go in batches; each batch is found, and its target pixels asked for, while the batch
    // before is drawn: the sprites of a frame land all over a target larger than the cache.
    RowSpan batches[2][kRowBatch];
    auto find = [&](int yb, RowSpan* spans) {
        const int rows = std::min(kRowBatch, y1 - yb);
        blitter.find(g, yb, rows, spans, octagon ? &*octagon : nullptr);
        for (int k = 0; k < rows; ++k) {
            RowSpan& r = spans[k];
            if (cut && r.xs < r.xe) {
                // Cut after finding: the pixels left keep their texture positions.
                if (r.xs < cut->x0) {
                    const int skip = cut->x0 - r.xs;
                    r.xs = cut->x0;
                    r.u += skip * dux;
                    r.v += skip * dvx;
                }
                r.xe = std::min(r.xe, cut->x1);
            }
            if (r.xs >= r.xe) continue;
            const uint8_t* row = dpix + static_cast<std::ptrdiff_t>(yb + k) * target->pitch;
            for (int x = r.xs & ~15; x < r.xe; x += 16) __builtin_prefetch(row + 4 * x, 1, 3);
        }
    };
    find(y0, batches[0]);
    for (int yb = y0, n = 0; yb < y1; yb += kRowBatch, n ^= 1) {
        if (yb + kRowBatch < y1) find(yb + kRowBatch, batches[n ^ 1]);
        blitter.blend(dpix, target->pitch, yb, std::min(kRowBatch, y1 - yb), batches[n], span);
    }
    SDL_UnlockSurface(target);
}

}  // namespace engine
