// What the row kernels of the turned-picture blit share: the rows' geometry, what they read and
// how they blend, and the kernels themselves (plain, eight and sixteen pixels at a time). Used by
// SoftwareBlit.cpp only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/Math.h"
#include "engine/render/ColourBounds.h"

namespace engine::blit {

// std::lround for floats, without the library call (it runs a few times for every row): the integer
// part is exact in float, so is the remainder, and halves go away from zero as lround's do.
inline long RoundHalfAway(float x) {
    long long whole = static_cast<long long>(x);
    const float rest = x - static_cast<float>(whole);
    if (rest >= 0.5f) ++whole;
    else if (rest <= -0.5f) --whole;
    return static_cast<long>(whole);
}

/// What the rows of a blit read and how they blend.
struct SpanSource {
    const uint8_t* pixels;  ///< premultiplied ARGB8888
    int pitch;
    int x0, y0, x1, y1;  ///< the source rectangle in texels, half-open
    uint32_t mr, mg, mb, ma;  ///< tint, 256 for 1
    bool plainTint;
    bool additive;
    int32_t dux, dvx;  ///< texture step per target pixel, 16.16
    int targetWidth;   ///< pixels in a target row: a block of eight within it may be read whole
    bool inside;       ///< every pixel of the rows reads texels inside the rectangle only
};

/// What every row of one blit shares: the parallelogram's inverse, the source rectangle, the box.
struct RowGeometry {
    Vector2 p0;
    float is_x, is_y, it_x, it_y;  ///< (s, t) of a target point: inverse of [ex ey] applied to q - p0
    float s00, t00;                ///< is_x * (0.5 - p0.x) and it_x * (0.5 - p0.x)
    float sx, sy, sw, sh;          ///< the source rectangle
    float du_dx, dv_dx;            ///< texels per target pixel along a row
    float padS, padT;              ///< half a texel in s and t
    int bx0, bx1;                  ///< the clipped bounding box's columns, half-open
    int32_t dux, dvx;              ///< du_dx and dv_dx in 16.16
};

/// One target row: the pixels [xs, xe) and the texture position (u, v) at xs, in 16.16.
struct RowSpan {
    int xs, xe;
    int32_t u, v;
};

constexpr int kRowBatch = 8;

/// The octagon around a picture's coloured texels as bounds on u, v, u + v and u - v in 16.16, with
/// how much each changes per target pixel. A pixel at (u, v) reads texels (u >> 16) and one more
/// across, (v >> 16) and one more down: outside these bounds, widened by two texels, it reads no
/// colour at all.
struct Octagon {
    int64_t low[ColourBounds::kDirections], high[ColourBounds::kDirections];
    int64_t step[ColourBounds::kDirections];
    double perStep[ColourBounds::kDirections];
    /// The same in float, for eight rows at once; good only for the pictures and steps where
    /// float's rounding stays far within the pixel to spare (textures up to 512 texels, steps of at
    /// least 1/1024 texel).
    bool inFloat = true;
    float lowF[ColourBounds::kDirections], highF[ColourBounds::kDirections], perStepF[ColourBounds::kDirections];
    static constexpr int64_t kFloatReach = int64_t{1} << 25;

    Octagon(const ColourBounds& b, int32_t dux, int32_t dvx) {
        const int64_t along[ColourBounds::kDirections] = {dux, dvx, int64_t{dux} + dvx, int64_t{dux} - dvx};
        for (int k = 0; k < ColourBounds::kDirections; ++k) {
            low[k] = (static_cast<int64_t>(b.lowest(k)) - 2) * 65536;
            high[k] = (static_cast<int64_t>(b.highest(k)) + 2) * 65536;
            step[k] = along[k];
            perStep[k] = along[k] != 0 ? 1.0 / static_cast<double>(along[k]) : 0.0;
            inFloat = inFloat && std::llabs(along[k]) >= 64 && std::llabs(low[k]) < 2 * kFloatReach && std::llabs(high[k]) < 2 * kFloatReach;
            lowF[k] = static_cast<float>(low[k]);
            highF[k] = static_cast<float>(high[k]);
            perStepF[k] = static_cast<float>(perStep[k]);
        }
    }

    // Narrows the row to its pixels inside (with a pixel to spare either side for rounding); false
    // when none is left. The pixels cut away would have drawn nothing.
    bool Trim(RowSpan& r, int32_t dux, int32_t dvx) const {
        const int64_t at[ColourBounds::kDirections] = {r.u, r.v, int64_t{r.u} + r.v, int64_t{r.u} - r.v};
        double first = 0.0, last = static_cast<double>(r.xe - r.xs - 1);
        for (int k = 0; k < ColourBounds::kDirections; ++k) {
            if (step[k] == 0) {
                if (at[k] < low[k] || at[k] > high[k]) return false;
                continue;
            }
            double a = static_cast<double>(low[k] - at[k]) * perStep[k], b = static_cast<double>(high[k] - at[k]) * perStep[k];
            if (a > b) std::swap(a, b);
            first = std::max(first, a - 1.0);
            last = std::min(last, b + 1.0);
        }
        if (!(first <= last)) return false;
        const int skip = static_cast<int>(std::ceil(first)), end = static_cast<int>(std::floor(last));
        if (skip > end) return false;
        r.xe = r.xs + end + 1;
        r.xs += skip;
        r.u += skip * dux;
        r.v += skip * dvx;
        return true;
    }
};

/// Finds the spans of rows y .. y + count - 1, narrowed to the octagon when there is one. A span is
/// empty when xs >= xe.
using RowFinder = void (*)(const RowGeometry&, int y, int count, RowSpan* out, const Octagon* octagon);
/// Blends rows y .. y + count - 1 of `target` across their spans.
using RowBlender = void (*)(uint8_t* target, int pitch, int y, int count, const RowSpan* spans, const SpanSource& s);

void FindRowsPlain(const RowGeometry& g, int y, int count, RowSpan* out, const Octagon* octagon);
void BlendRowsPlain(uint8_t* target, int pitch, int y, int count, const RowSpan* spans, const SpanSource& s);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define AIRPORT_BLIT_VECTORS 1
// Built for every x86-64 processor, run only where the processor has the instructions.
void FindRowsAvx2(const RowGeometry& g, int y, int count, RowSpan* out, const Octagon* octagon);
void BlendRowsAvx2(uint8_t* target, int pitch, int y, int count, const RowSpan* spans, const SpanSource& s);
void BlendRowsAvx512(uint8_t* target, int pitch, int y, int count, const RowSpan* spans, const SpanSource& s);
#endif

}  // namespace engine::blit
