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

#include "engine/render/ColourBounds.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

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

// Rows y .. y + count - 1 one at a time, in float as first written, then narrowed to the octagon
// when there is one. A span is empty when xs >= xe.
void FindRowsPlain(const RowGeometry& g, int y, int count, RowSpan* out, const Octagon* octagon) {
    for (int k = 0; k < count; ++k) {
        const float qy = static_cast<float>(y + k) + 0.5f - g.p0.y;
        // s(x) = s0 + is_x * x, t(x) = t0 + it_x * x at pixel centres
        const float s0 = g.s00 + g.is_y * qy;
        const float t0 = g.t00 + g.it_y * qy;
        float lo = static_cast<float>(g.bx0), hi = static_cast<float>(g.bx1);
        auto limit = [&](float a0, float da, float pad) {
            // keep x with -pad <= a0 + da*x <= 1 + pad
            if (std::abs(da) < 1e-12f) {
                if (a0 < -pad || a0 > 1.0f + pad) hi = lo - 1.0f;
                return;
            }
            float xa = (-pad - a0) / da, xb = (1.0f + pad - a0) / da;
            if (xa > xb) std::swap(xa, xb);
            lo = std::max(lo, std::floor(xa));
            hi = std::min(hi, std::ceil(xb) + 1.0f);
        };
        limit(s0, g.is_x, g.padS);
        limit(t0, g.it_x, g.padT);
        RowSpan& r = out[k];
        // Compared before they become integers: an empty span may lie far outside the box, where
        // no integer holds it; a span that is not empty lies inside it.
        if (!(lo < hi)) {
            r.xs = r.xe = 0;
            continue;
        }
        r.xs = static_cast<int>(lo);
        r.xe = static_cast<int>(hi);
        // Texel space minus half a texel, in 16.16.
        const float u0 = g.sx + s0 * g.sw - 0.5f, v0 = g.sy + (1.0f - t0) * g.sh - 0.5f;
        r.u = static_cast<int32_t>(RoundHalfAway((u0 + g.du_dx * static_cast<float>(r.xs)) * 65536.0f));
        r.v = static_cast<int32_t>(RoundHalfAway((v0 + g.dv_dx * static_cast<float>(r.xs)) * 65536.0f));
        if (octagon && !octagon->Trim(r, g.dux, g.dvx)) r.xe = r.xs;
    }
}

// One row of the parallelogram, pixel by pixel: [xs, xe) of `row`, texture position (u, v) in 16.16
// at xs.
void BlendSpanPlain(uint32_t* row, int xs, int xe, int32_t u, int32_t v, const SpanSource& s) {
    const uint8_t* spix = s.pixels;
    const int spitch = s.pitch;
    const int srcX0 = s.x0, srcY0 = s.y0, srcX1 = s.x1, srcY1 = s.y1;
    const uint32_t mr = s.mr, mg = s.mg, mb = s.mb, ma = s.ma;
    const bool plainTint = s.plainTint, additive = s.additive;
    auto texel = [&](int x, int y) -> uint32_t {
        if (x < srcX0 || y < srcY0 || x >= srcX1 || y >= srcY1) return 0;
        return reinterpret_cast<const uint32_t*>(spix + y * spitch)[x];
    };
    for (int x = xs; x < xe; ++x, u += s.dux, v += s.dvx) {
        const int iu = u >> 16, iv = v >> 16;
        uint32_t a, b, c2, d;
        if (iu >= srcX0 && iv >= srcY0 && iu + 1 < srcX1 && iv + 1 < srcY1) {
            const uint32_t* r0 = reinterpret_cast<const uint32_t*>(spix + iv * spitch) + iu;
            const uint32_t* r1 = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(r0) + spitch);
            a = r0[0]; b = r0[1]; c2 = r1[0]; d = r1[1];
        } else {
            a = texel(iu, iv); b = texel(iu + 1, iv); c2 = texel(iu, iv + 1); d = texel(iu + 1, iv + 1);
        }
        if ((a | b | c2 | d) == 0) continue;
        // Bilinear over premultiplied texels, two channels per multiply (weights sum to 256).
        const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xFF, fv = (static_cast<uint32_t>(v) >> 8) & 0xFF;
        const uint32_t w11 = (fu * fv) >> 8, w10 = fu - w11, w01 = fv - w11, w00 = 256 - w10 - w01 - w11;
        uint32_t rb = (((a & 0xFF00FFu) * w00 + (b & 0xFF00FFu) * w10 + (c2 & 0xFF00FFu) * w01 + (d & 0xFF00FFu) * w11) >> 8) & 0xFF00FFu;
        uint32_t ag = ((((a >> 8) & 0xFF00FFu) * w00 + ((b >> 8) & 0xFF00FFu) * w10 + ((c2 >> 8) & 0xFF00FFu) * w01 +
                        ((d >> 8) & 0xFF00FFu) * w11) >> 8) & 0xFF00FFu;
        uint32_t alpha = ag >> 16;
        if (!plainTint) {
            uint32_t r = ((rb >> 16) * mr >> 8) * ma >> 8, g = ((ag & 0xFF) * mg >> 8) * ma >> 8, bl = ((rb & 0xFF) * mb >> 8) * ma >> 8;
            alpha = alpha * ma >> 8;
            rb = (r << 16) | bl;
            ag = (alpha << 16) | g;
        }
        if (alpha == 0) continue;
        uint32_t& dst = row[x];
        if (additive) {
            uint32_t r = std::min<uint32_t>(255, ((dst >> 16) & 0xFF) + (rb >> 16));
            uint32_t g = std::min<uint32_t>(255, ((dst >> 8) & 0xFF) + (ag & 0xFF));
            uint32_t bl = std::min<uint32_t>(255, (dst & 0xFF) + (rb & 0xFF));
            dst = 0xFF000000u | (r << 16) | (g << 8) | bl;
        } else {
            // premultiplied over: src + dst * (1 - alpha)
            const uint32_t keep = 256 - (alpha + (alpha >> 7));
            uint32_t drb = (((dst & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
            uint32_t dg = ((((dst >> 8) & 0xFFu) * keep) >> 8) & 0xFFu;
            dst = 0xFF000000u | ((drb + rb) & 0xFF00FFu) | (((dg + (ag & 0xFF)) & 0xFFu) << 8);
        }
    }
}

void BlendRowsPlain(uint8_t* target, int pitch, int y, int count, const RowSpan* spans, const SpanSource& s) {
    for (int k = 0; k < count; ++k) {
        const RowSpan& r = spans[k];
        if (r.xs < r.xe)
            BlendSpanPlain(reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y + k) * pitch), r.xs, r.xe, r.u, r.v, s);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define AIRPORT_BLIT_AVX2 1
#define AIRPORT_AVX2 __attribute__((target("avx2"), always_inline)) inline

// The limit of FindRowsPlain on eight rows: keep x with -pad <= a0 + da*x <= 1 + pad.
AIRPORT_AVX2 void Limit8(__m256 a0, float da, float pad, __m256& lo, __m256& hi) {
    if (std::abs(da) < 1e-12f) {
        const __m256 out = _mm256_or_ps(_mm256_cmp_ps(a0, _mm256_set1_ps(-pad), _CMP_LT_OQ),
                                        _mm256_cmp_ps(a0, _mm256_set1_ps(1.0f + pad), _CMP_GT_OQ));
        hi = _mm256_blendv_ps(hi, _mm256_sub_ps(lo, _mm256_set1_ps(1.0f)), out);
        return;
    }
    const __m256 d = _mm256_set1_ps(da);
    const __m256 xa = _mm256_div_ps(_mm256_sub_ps(_mm256_set1_ps(-pad), a0), d);
    const __m256 xb = _mm256_div_ps(_mm256_sub_ps(_mm256_set1_ps(1.0f + pad), a0), d);
    const __m256 swap = _mm256_cmp_ps(xa, xb, _CMP_GT_OQ);
    const __m256 first = _mm256_blendv_ps(xa, xb, swap), second = _mm256_blendv_ps(xb, xa, swap);
    // std::max(lo, f) is f when lo < f; std::min(hi, c) is c when c < hi.
    const __m256 f = _mm256_floor_ps(first), c = _mm256_add_ps(_mm256_ceil_ps(second), _mm256_set1_ps(1.0f));
    lo = _mm256_blendv_ps(lo, f, _mm256_cmp_ps(lo, f, _CMP_LT_OQ));
    hi = _mm256_blendv_ps(hi, c, _mm256_cmp_ps(c, hi, _CMP_LT_OQ));
}

// RoundHalfAway on eight lanes that fit in 32 bits.
AIRPORT_AVX2 __m256i RoundHalfAway8(__m256 x) {
    const __m256i whole = _mm256_cvttps_epi32(x);
    const __m256 rest = _mm256_sub_ps(x, _mm256_cvtepi32_ps(whole));
    const __m256i up = _mm256_castps_si256(_mm256_cmp_ps(rest, _mm256_set1_ps(0.5f), _CMP_GE_OQ));
    const __m256i down = _mm256_castps_si256(_mm256_cmp_ps(rest, _mm256_set1_ps(-0.5f), _CMP_LE_OQ));
    return _mm256_add_epi32(_mm256_sub_epi32(whole, up), down);  // a true mask is -1
}

// FindRowsPlain for eight rows at once: the same float operations in the same order on eight lanes,
// so every span and start position is the same to the bit. Batches with a position that would not
// fit in 32 bits go the plain way.
__attribute__((target("avx2"))) void FindRowsAvx2(const RowGeometry& g, int y, int count, RowSpan* out, const Octagon* octagon) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 qy = _mm256_sub_ps(_mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(y), lane)), _mm256_set1_ps(0.5f)),
                                    _mm256_set1_ps(g.p0.y));
    const __m256 s0 = _mm256_add_ps(_mm256_set1_ps(g.s00), _mm256_mul_ps(_mm256_set1_ps(g.is_y), qy));
    const __m256 t0 = _mm256_add_ps(_mm256_set1_ps(g.t00), _mm256_mul_ps(_mm256_set1_ps(g.it_y), qy));
    __m256 lo = _mm256_set1_ps(static_cast<float>(g.bx0)), hi = _mm256_set1_ps(static_cast<float>(g.bx1));
    Limit8(s0, g.is_x, g.padS, lo, hi);
    Limit8(t0, g.it_x, g.padT, lo, hi);
    const __m256 drawn = _mm256_cmp_ps(lo, hi, _CMP_LT_OQ);
    const __m256 half = _mm256_set1_ps(0.5f), scale = _mm256_set1_ps(65536.0f);
    const __m256 u0 = _mm256_sub_ps(_mm256_add_ps(_mm256_set1_ps(g.sx), _mm256_mul_ps(s0, _mm256_set1_ps(g.sw))), half);
    const __m256 v0 = _mm256_sub_ps(
        _mm256_add_ps(_mm256_set1_ps(g.sy), _mm256_mul_ps(_mm256_sub_ps(_mm256_set1_ps(1.0f), t0), _mm256_set1_ps(g.sh))), half);
    const __m256 u = _mm256_mul_ps(_mm256_add_ps(u0, _mm256_mul_ps(_mm256_set1_ps(g.du_dx), lo)), scale);
    const __m256 v = _mm256_mul_ps(_mm256_add_ps(v0, _mm256_mul_ps(_mm256_set1_ps(g.dv_dx), lo)), scale);
    // |u| and |v| below 2^31 on every drawn lane (NaN fails too).
    const __m256 largest = _mm256_set1_ps(2147483520.0f);  // the largest float below 2^31
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 fits = _mm256_and_ps(_mm256_cmp_ps(_mm256_and_ps(u, magnitude), largest, _CMP_LE_OQ),
                                      _mm256_cmp_ps(_mm256_and_ps(v, magnitude), largest, _CMP_LE_OQ));
    const int counted = (1 << count) - 1;
    if ((_mm256_movemask_ps(_mm256_andnot_ps(fits, drawn)) & counted) != 0) {
        FindRowsPlain(g, y, count, out, octagon);
        return;
    }
    __m256i xs = _mm256_cvttps_epi32(lo), xe = _mm256_cvttps_epi32(hi);
    __m256i us = RoundHalfAway8(u), vs = RoundHalfAway8(v);
    __m256 keep = drawn;
    const bool trimHere = octagon && octagon->inFloat;
    if (trimHere) {
        // Octagon::Trim on eight rows in float (within reach of float; else the plain way).
        const __m256i reach = _mm256_set1_epi32(static_cast<int>(Octagon::kFloatReach));
        const __m256i far = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_abs_epi32(us), reach), _mm256_cmpgt_epi32(_mm256_abs_epi32(vs), reach));
        if ((_mm256_movemask_ps(_mm256_and_ps(_mm256_castsi256_ps(far), drawn)) & counted) != 0) {
            FindRowsPlain(g, y, count, out, octagon);
            return;
        }
        const __m256 fu = _mm256_cvtepi32_ps(us), fv = _mm256_cvtepi32_ps(vs);
        const __m256 at[ColourBounds::kDirections] = {fu, fv, _mm256_add_ps(fu, fv), _mm256_sub_ps(fu, fv)};
        const __m256 one = _mm256_set1_ps(1.0f);
        __m256 first = _mm256_setzero_ps();
        __m256 last = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_sub_epi32(xe, xs), _mm256_set1_epi32(1)));
        for (int k = 0; k < ColourBounds::kDirections; ++k) {
            const __m256 a = _mm256_mul_ps(_mm256_sub_ps(_mm256_set1_ps(octagon->lowF[k]), at[k]), _mm256_set1_ps(octagon->perStepF[k]));
            const __m256 b = _mm256_mul_ps(_mm256_sub_ps(_mm256_set1_ps(octagon->highF[k]), at[k]), _mm256_set1_ps(octagon->perStepF[k]));
            first = _mm256_max_ps(first, _mm256_sub_ps(_mm256_min_ps(a, b), one));
            last = _mm256_min_ps(last, _mm256_add_ps(_mm256_max_ps(a, b), one));
        }
        const __m256 skipF = _mm256_ceil_ps(first), endF = _mm256_floor_ps(last);
        keep = _mm256_and_ps(keep, _mm256_cmp_ps(skipF, endF, _CMP_LE_OQ));
        const __m256i skip = _mm256_cvttps_epi32(skipF);
        xe = _mm256_add_epi32(xs, _mm256_add_epi32(_mm256_cvttps_epi32(endF), _mm256_set1_epi32(1)));
        xs = _mm256_add_epi32(xs, skip);
        us = _mm256_add_epi32(us, _mm256_mullo_epi32(skip, _mm256_set1_epi32(g.dux)));
        vs = _mm256_add_epi32(vs, _mm256_mullo_epi32(skip, _mm256_set1_epi32(g.dvx)));
    }
    alignas(32) int xsA[8], xeA[8], usA[8], vsA[8];
    const __m256i kept = _mm256_castps_si256(keep);
    _mm256_store_si256(reinterpret_cast<__m256i*>(xsA), _mm256_and_si256(xs, kept));
    _mm256_store_si256(reinterpret_cast<__m256i*>(xeA), _mm256_and_si256(xe, kept));
    _mm256_store_si256(reinterpret_cast<__m256i*>(usA), us);
    _mm256_store_si256(reinterpret_cast<__m256i*>(vsA), vs);
    for (int k = 0; k < count; ++k) {
        out[k] = {xsA[k], xeA[k], usA[k], vsA[k]};
        if (octagon && !trimHere && out[k].xs < out[k].xe && !octagon->Trim(out[k], g.dux, g.dvx)) out[k].xe = out[k].xs;
    }
}

// c in [low, high) per lane, given low - 1.
AIRPORT_AVX2 __m256i Inside(__m256i c, __m256i lowMinus1, __m256i high) {
    return _mm256_and_si256(_mm256_cmpgt_epi32(c, lowMinus1), _mm256_cmpgt_epi32(high, c));
}

// Two 8-bit channels per 32-bit lane, each in a 16-bit field, weighted by weights that sum to 256:
// no product or sum leaves its field, so 16-bit multiplies give what 32-bit ones would.
AIRPORT_AVX2 __m256i Mix(__m256i pa, __m256i pb, __m256i pc, __m256i pd, __m256i w00, __m256i w10, __m256i w01, __m256i w11) {
    const __m256i ab = _mm256_add_epi16(_mm256_mullo_epi16(pa, w00), _mm256_mullo_epi16(pb, w10));
    const __m256i cd = _mm256_add_epi16(_mm256_mullo_epi16(pc, w01), _mm256_mullo_epi16(pd, w11));
    return _mm256_srli_epi16(_mm256_add_epi16(ab, cd), 8);
}

// The texel at each of eight offsets (left, returned) and the one after it (right), as eight plain
// 64-bit reads: gathers are slower than that on the processors this runs on.
AIRPORT_AVX2 __m256i Pairs(const uint8_t* base, const int* at, __m256i& right) {
    auto pair = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + 4 * static_cast<std::ptrdiff_t>(at[k]))); };
    const __m256i lo = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(0), pair(1))),
                                               _mm_unpacklo_epi64(pair(2), pair(3)), 1);  // l0 r0 l1 r1 l2 r2 l3 r3
    const __m256i hi = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(4), pair(5))),
                                               _mm_unpacklo_epi64(pair(6), pair(7)), 1);
    const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i l = _mm256_permutevar8x32_epi32(lo, evens);  // l0 l1 l2 l3 r0 r1 r2 r3
    const __m256i h = _mm256_permutevar8x32_epi32(hi, evens);  // l4 l5 l6 l7 r4 r5 r6 r7
    right = _mm256_permute2x128_si256(l, h, 0x31);
    return _mm256_permute2x128_si256(l, h, 0x20);
}

// The rows of BlendRowsPlain eight pixels at a time: every step of the plain version on eight lanes,
// in the same integer arithmetic, so the picture is the same to the bit. Lanes past a row's end are
// not written; they are read only where the target row goes on past them.
template <bool kInside>
__attribute__((target("avx2"))) void BlendRowsAvx2Of(uint8_t* target, int pitch, int y, int count, const RowSpan* spans,
                                                     const SpanSource& s) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i stepU = _mm256_mullo_epi32(lane, _mm256_set1_epi32(s.dux));
    const __m256i stepV = _mm256_mullo_epi32(lane, _mm256_set1_epi32(s.dvx));
    const __m256i x0m1 = _mm256_set1_epi32(s.x0 - 1), y0m1 = _mm256_set1_epi32(s.y0 - 1);
    const __m256i x1 = _mm256_set1_epi32(s.x1), y1 = _mm256_set1_epi32(s.y1);
    const __m256i stride = _mm256_set1_epi32(s.pitch / 4);
    const __m256i one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256();
    const __m256i m00ff00ff = _mm256_set1_epi32(0x00FF00FF), mff = _mm256_set1_epi32(0xFF);
    const __m256i w256 = _mm256_set1_epi16(256), opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // The fraction (byte 1 of a lane) into both 16-bit fields; the upper field into both.
    const __m256i fraction = _mm256_setr_epi8(1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1,  //
                                              1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1);
    const __m256i upper = _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15,  //
                                           2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15);
    // Tints per field: red over blue; alpha (kept whole) over green; alpha for both.
    const __m256i tintRb = _mm256_set1_epi32(static_cast<int>((s.mr << 16) | s.mb));
    const __m256i tintAg = _mm256_set1_epi32(static_cast<int>((256u << 16) | s.mg));
    const __m256i tintA = _mm256_set1_epi32(static_cast<int>((s.ma << 16) | s.ma));
    const int* base = reinterpret_cast<const int*>(s.pixels);
    for (int k = 0; k < count; ++k) {
        const int xs = spans[k].xs, xe = spans[k].xe;
        int32_t u = spans[k].u, v = spans[k].v;
        uint32_t* row = reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y + k) * pitch);
        for (int x = xs; x < xe; x += 8, u += 8 * s.dux, v += 8 * s.dvx) {
            const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(xe - x), lane);
            const __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), stepU);
            const __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), stepV);
            const __m256i iu = _mm256_srai_epi32(uu, 16), iv = _mm256_srai_epi32(vv, 16);
            __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iv, stride), iu);
            __m256i a, b, c, d;
            // Lanes past the end of the row do not count; the first lane, which is inside, stands in
            // for them so that nothing outside the picture is read.
            bool interior = kInside;
            __m256i inX0, inX1, inY0, inY1;
            if constexpr (!kInside) {
                const __m256i iu1 = _mm256_add_epi32(iu, one), iv1 = _mm256_add_epi32(iv, one);
                inX0 = Inside(iu, x0m1, x1);
                inX1 = Inside(iu1, x0m1, x1);
                inY0 = Inside(iv, y0m1, y1);
                inY1 = Inside(iv1, y0m1, y1);
                const __m256i inside = _mm256_and_si256(_mm256_and_si256(inX0, inX1), _mm256_and_si256(inY0, inY1));
                interior = _mm256_movemask_epi8(_mm256_or_si256(inside, _mm256_xor_si256(valid, _mm256_cmpeq_epi32(zero, zero)))) == -1;
            }
            if (interior) {
                // All four texels of every lane inside: each pair of neighbours in a row is one 64-bit read.
                if (xe - x < 8) at = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(at, zero), at, valid);
                alignas(32) int offsets[8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), at);
                a = Pairs(s.pixels, offsets, b);
                c = Pairs(s.pixels + s.pitch, offsets, d);
            } else if constexpr (!kInside) {
                const __m256i atBelow = _mm256_add_epi32(at, stride);
                const __m256i top = _mm256_and_si256(inY0, valid), bottom = _mm256_and_si256(inY1, valid);
                a = _mm256_mask_i32gather_epi32(zero, base, at, _mm256_and_si256(inX0, top), 4);
                b = _mm256_mask_i32gather_epi32(zero, base, _mm256_add_epi32(at, one), _mm256_and_si256(inX1, top), 4);
                c = _mm256_mask_i32gather_epi32(zero, base, atBelow, _mm256_and_si256(inX0, bottom), 4);
                d = _mm256_mask_i32gather_epi32(zero, base, _mm256_add_epi32(atBelow, one), _mm256_and_si256(inX1, bottom), 4);
            }
            const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
            __m256i write = _mm256_andnot_si256(_mm256_cmpeq_epi32(any, zero), valid);
            if (_mm256_testz_si256(write, write)) continue;

            // Weights in both 16-bit fields of every lane.
            const __m256i fu = _mm256_shuffle_epi8(uu, fraction), fv = _mm256_shuffle_epi8(vv, fraction);
            const __m256i w11 = _mm256_srli_epi16(_mm256_mullo_epi16(fu, fv), 8);
            const __m256i w10 = _mm256_sub_epi16(fu, w11), w01 = _mm256_sub_epi16(fv, w11);
            const __m256i w00 = _mm256_sub_epi16(_mm256_sub_epi16(_mm256_add_epi16(w256, w11), fu), fv);
            __m256i rb = Mix(_mm256_and_si256(a, m00ff00ff), _mm256_and_si256(b, m00ff00ff), _mm256_and_si256(c, m00ff00ff),
                             _mm256_and_si256(d, m00ff00ff), w00, w10, w01, w11);
            __m256i ag = Mix(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8), _mm256_srli_epi16(c, 8), _mm256_srli_epi16(d, 8), w00,
                             w10, w01, w11);
            if (!s.plainTint) {
                // ((ch * m >> 8) * ma) >> 8 on colours, alpha * ma >> 8
                rb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(rb, tintRb), 8), tintA), 8);
                ag = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(ag, tintAg), 8), tintA), 8);
            }
            // Lanes whose alpha came to nothing keep the target.
            write = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_srli_epi32(ag, 16), zero), write);
            int* out = reinterpret_cast<int*>(row + x);
            // Eight pixels inside the row are read and written back plainly (the unwritten lanes
            // unchanged); masked moves, which are slow, only at the row's very end.
            const bool whole = x + 8 <= s.targetWidth;
            const __m256i dst = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out)) : _mm256_maskload_epi32(out, valid);
            __m256i result;
            if (s.additive) {
                const __m256i sumRb = _mm256_min_epu16(_mm256_add_epi16(_mm256_and_si256(dst, m00ff00ff), rb), m00ff00ff);
                const __m256i sumG = _mm256_min_epu16(_mm256_add_epi16(_mm256_and_si256(_mm256_srli_epi32(dst, 8), mff), ag), mff);
                result = _mm256_or_si256(_mm256_or_si256(opaque, sumRb), _mm256_slli_epi32(_mm256_and_si256(sumG, mff), 8));
            } else {
                // premultiplied over: src + dst * (1 - alpha), each sum wrapping in its byte as the plain one does
                const __m256i alpha = _mm256_shuffle_epi8(ag, upper);
                const __m256i keep = _mm256_sub_epi16(_mm256_sub_epi16(w256, alpha), _mm256_srli_epi16(alpha, 7));
                const __m256i drb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(dst, m00ff00ff), keep), 8);
                const __m256i dg = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(dst, 8), keep), 8);
                const __m256i sumRb = _mm256_and_si256(_mm256_add_epi16(drb, rb), m00ff00ff);
                const __m256i sumG = _mm256_and_si256(_mm256_add_epi16(dg, ag), mff);
                result = _mm256_or_si256(_mm256_or_si256(opaque, sumRb), _mm256_slli_epi32(sumG, 8));
            }
            if (whole)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(dst, result, write));
            else
                _mm256_maskstore_epi32(out, write, result);
        }
    }
}
// Rows known to read inside the rectangle only skip the per-block checks and the gathers.
__attribute__((target("avx2"))) void BlendRowsAvx2(uint8_t* target, int pitch, int y, int count, const RowSpan* spans,
                                                   const SpanSource& s) {
    if (s.inside) BlendRowsAvx2Of<true>(target, pitch, y, count, spans, s);
    else BlendRowsAvx2Of<false>(target, pitch, y, count, spans, s);
}

// ---- Sixteen pixels at a time, where the processor has 512-bit vectors ----

// GCC 12 takes the placeholder operands inside its 512-bit intrinsics for values used unset.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define AIRPORT_BLIT_AVX512 1
#define AIRPORT_AVX512_TARGET target("avx2,avx512f,avx512bw,avx512dq,avx512vl")
#define AIRPORT_AVX512 __attribute__((AIRPORT_AVX512_TARGET, always_inline)) inline

AIRPORT_AVX512 __m512i Mix16(__m512i pa, __m512i pb, __m512i pc, __m512i pd, __m512i w00, __m512i w10, __m512i w01, __m512i w11) {
    const __m512i ab = _mm512_add_epi16(_mm512_mullo_epi16(pa, w00), _mm512_mullo_epi16(pb, w10));
    const __m512i cd = _mm512_add_epi16(_mm512_mullo_epi16(pc, w01), _mm512_mullo_epi16(pd, w11));
    return _mm512_srli_epi16(_mm512_add_epi16(ab, cd), 8);
}

// The byte holding each lane's fraction (byte 1), in both 16-bit fields of the lane.
AIRPORT_AVX512 __m512i Fraction16(__m512i w) {
    const __m512i f = _mm512_and_si512(_mm512_srli_epi32(w, 8), _mm512_set1_epi32(0xFF));
    return _mm512_or_si512(f, _mm512_slli_epi32(f, 16));
}

// Two 64-bit reads, at offsets k0 and k1, in one 128-bit part.
AIRPORT_AVX512 __m128i TwoPairs(const uint8_t* base, int k0, int k1) {
    const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + 4 * static_cast<std::ptrdiff_t>(k0)));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(first), reinterpret_cast<const double*>(base + 4 * static_cast<std::ptrdiff_t>(k1))));
}

// Eight pairs, of every other offset from `at`.
AIRPORT_AVX512 __m512i EightPairs(const uint8_t* base, const int* at) {
    const __m256i lo = _mm256_inserti128_si256(_mm256_castsi128_si256(TwoPairs(base, at[0], at[2])), TwoPairs(base, at[4], at[6]), 1);
    const __m256i hi = _mm256_inserti128_si256(_mm256_castsi128_si256(TwoPairs(base, at[8], at[10])), TwoPairs(base, at[12], at[14]), 1);
    return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
}

// The texel at each of sixteen offsets (returned) and the one after it (right). Each pair of
// neighbours is one 64-bit read (plain reads beat gathers here too): the even pixels' pairs fill one
// vector and the odd pixels' another, so that taking the left and right texels apart is two shifts
// and two blends, with no shuffle across lanes.
AIRPORT_AVX512 __m512i Pairs16(const uint8_t* base, const int* at, __m512i& right) {
    const __m512i even = EightPairs(base, at), odd = EightPairs(base, at + 1);
    right = _mm512_mask_blend_epi32(0xAAAA, _mm512_srli_epi64(even, 32), odd);
    return _mm512_mask_blend_epi32(0xAAAA, even, _mm512_slli_epi64(odd, 32));
}

// BlendRowsAvx2Of on sixteen lanes: the same integer steps, so the same picture to the bit. Lanes
// past a row's end are neither read from the picture nor written.
template <bool kInside>
__attribute__((AIRPORT_AVX512_TARGET)) void BlendRowsAvx512Of(uint8_t* target, int pitch, int y, int count, const RowSpan* spans,
                                                             const SpanSource& s) {
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i stepU = _mm512_mullo_epi32(lane, _mm512_set1_epi32(s.dux));
    const __m512i stepV = _mm512_mullo_epi32(lane, _mm512_set1_epi32(s.dvx));
    const __m512i x0m1 = _mm512_set1_epi32(s.x0 - 1), y0m1 = _mm512_set1_epi32(s.y0 - 1);
    const __m512i x1 = _mm512_set1_epi32(s.x1), y1 = _mm512_set1_epi32(s.y1);
    const __m512i stride = _mm512_set1_epi32(s.pitch / 4);
    const __m512i one = _mm512_set1_epi32(1), zero = _mm512_setzero_si512();
    const __m512i m00ff00ff = _mm512_set1_epi32(0x00FF00FF), mff = _mm512_set1_epi32(0xFF);
    const __m512i w256 = _mm512_set1_epi16(256), opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i upperField = _mm512_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m512i tintRb = _mm512_set1_epi32(static_cast<int>((s.mr << 16) | s.mb));
    const __m512i tintAg = _mm512_set1_epi32(static_cast<int>((256u << 16) | s.mg));
    const __m512i tintA = _mm512_set1_epi32(static_cast<int>((s.ma << 16) | s.ma));
    const int* base = reinterpret_cast<const int*>(s.pixels);
    const int* below = reinterpret_cast<const int*>(s.pixels + s.pitch);
    for (int k = 0; k < count; ++k) {
        const int xs = spans[k].xs, xe = spans[k].xe;
        int32_t u = spans[k].u, v = spans[k].v;
        uint32_t* row = reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y + k) * pitch);
        for (int x = xs; x < xe; x += 16, u += 16 * s.dux, v += 16 * s.dvx) {
            const __mmask16 valid = xe - x >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << (xe - x)) - 1u);
            const __m512i uu = _mm512_add_epi32(_mm512_set1_epi32(u), stepU);
            const __m512i vv = _mm512_add_epi32(_mm512_set1_epi32(v), stepV);
            const __m512i iu = _mm512_srai_epi32(uu, 16), iv = _mm512_srai_epi32(vv, 16);
            __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(iv, stride), iu);
            __m512i a, b, c, d;
            bool interior = kInside;
            __mmask16 inX0 = 0, inX1 = 0, inY0 = 0, inY1 = 0;
            if constexpr (!kInside) {
                const __m512i iu1 = _mm512_add_epi32(iu, one), iv1 = _mm512_add_epi32(iv, one);
                inX0 = _mm512_cmpgt_epi32_mask(iu, x0m1) & _mm512_cmpgt_epi32_mask(x1, iu);
                inX1 = _mm512_cmpgt_epi32_mask(iu1, x0m1) & _mm512_cmpgt_epi32_mask(x1, iu1);
                inY0 = _mm512_cmpgt_epi32_mask(iv, y0m1) & _mm512_cmpgt_epi32_mask(y1, iv);
                inY1 = _mm512_cmpgt_epi32_mask(iv1, y0m1) & _mm512_cmpgt_epi32_mask(y1, iv1);
                interior = static_cast<__mmask16>((inX0 & inX1 & inY0 & inY1) | ~valid) == 0xFFFF;
            }
            if (interior) {
                // Lanes past the end read where the first lane, which is inside, reads.
                if (valid != 0xFFFF) at = _mm512_mask_mov_epi32(_mm512_broadcastd_epi32(_mm512_castsi512_si128(at)), valid, at);
                alignas(64) int offsets[16];
                _mm512_store_si512(offsets, at);
                a = Pairs16(s.pixels, offsets, b);
                c = Pairs16(s.pixels + s.pitch, offsets, d);
            } else if constexpr (!kInside) {
                const __mmask16 top = inY0 & valid, bottom = inY1 & valid;
                const __m512i next = _mm512_add_epi32(at, one);
                a = _mm512_mask_i32gather_epi32(zero, inX0 & top, at, base, 4);
                b = _mm512_mask_i32gather_epi32(zero, inX1 & top, next, base, 4);
                c = _mm512_mask_i32gather_epi32(zero, inX0 & bottom, at, below, 4);
                d = _mm512_mask_i32gather_epi32(zero, inX1 & bottom, next, below, 4);
            }
            const __m512i any = _mm512_or_si512(_mm512_or_si512(a, b), _mm512_or_si512(c, d));
            __mmask16 write = _mm512_mask_test_epi32_mask(valid, any, any);
            if (write == 0) continue;

            const __m512i fu = Fraction16(uu), fv = Fraction16(vv);
            const __m512i w11 = _mm512_srli_epi16(_mm512_mullo_epi16(fu, fv), 8);
            const __m512i w10 = _mm512_sub_epi16(fu, w11), w01 = _mm512_sub_epi16(fv, w11);
            const __m512i w00 = _mm512_sub_epi16(_mm512_sub_epi16(_mm512_add_epi16(w256, w11), fu), fv);
            __m512i rb = Mix16(_mm512_and_si512(a, m00ff00ff), _mm512_and_si512(b, m00ff00ff), _mm512_and_si512(c, m00ff00ff),
                               _mm512_and_si512(d, m00ff00ff), w00, w10, w01, w11);
            __m512i ag = Mix16(_mm512_srli_epi16(a, 8), _mm512_srli_epi16(b, 8), _mm512_srli_epi16(c, 8), _mm512_srli_epi16(d, 8), w00,
                               w10, w01, w11);
            if (!s.plainTint) {
                rb = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(rb, tintRb), 8), tintA), 8);
                ag = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(ag, tintAg), 8), tintA), 8);
            }
            // Lanes whose alpha came to nothing keep the target.
            write = _mm512_mask_test_epi32_mask(write, ag, upperField);
            if (write == 0) continue;
            int* out = reinterpret_cast<int*>(row + x);
            const __m512i dst = _mm512_maskz_loadu_epi32(write, out);
            __m512i result;
            if (s.additive) {
                const __m512i sumRb = _mm512_min_epu16(_mm512_add_epi16(_mm512_and_si512(dst, m00ff00ff), rb), m00ff00ff);
                const __m512i sumG = _mm512_min_epu16(_mm512_add_epi16(_mm512_and_si512(_mm512_srli_epi32(dst, 8), mff), ag), mff);
                result = _mm512_or_si512(_mm512_or_si512(opaque, sumRb), _mm512_slli_epi32(_mm512_and_si512(sumG, mff), 8));
            } else {
                const __m512i alpha = _mm512_or_si512(_mm512_srli_epi32(ag, 16), _mm512_and_si512(ag, upperField));
                const __m512i keep = _mm512_sub_epi16(_mm512_sub_epi16(w256, alpha), _mm512_srli_epi16(alpha, 7));
                const __m512i drb = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_and_si512(dst, m00ff00ff), keep), 8);
                const __m512i dg = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(dst, 8), keep), 8);
                const __m512i sumRb = _mm512_and_si512(_mm512_add_epi16(drb, rb), m00ff00ff);
                const __m512i sumG = _mm512_and_si512(_mm512_add_epi16(dg, ag), mff);
                result = _mm512_or_si512(_mm512_or_si512(opaque, sumRb), _mm512_slli_epi32(sumG, 8));
            }
            _mm512_mask_storeu_epi32(out, write, result);
        }
    }
}

__attribute__((AIRPORT_AVX512_TARGET)) void BlendRowsAvx512(uint8_t* target, int pitch, int y, int count, const RowSpan* spans,
                                                           const SpanSource& s) {
    if (s.inside) BlendRowsAvx512Of<true>(target, pitch, y, count, spans, s);
    else BlendRowsAvx512Of<false>(target, pitch, y, count, spans, s);
}
#pragma GCC diagnostic pop
#endif

using RowFinder = void (*)(const RowGeometry&, int, int, RowSpan*, const Octagon*);
using RowBlender = void (*)(uint8_t*, int, int, int, const RowSpan*, const SpanSource&);

struct Blitter {
    RowFinder find;
    RowBlender blend;
};

Blitter ChooseBlitter(BlitPath widest) {
#ifdef AIRPORT_BLIT_AVX512
    if (widest == BlitPath::SixteenAtATime && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2"))
        return {&FindRowsAvx2, &BlendRowsAvx512};
#endif
#ifdef AIRPORT_BLIT_AVX2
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
#ifdef AIRPORT_BLIT_AVX512
    if (CurrentBlitter().blend == &BlendRowsAvx512) return BlitPath::SixteenAtATime;
#endif
#ifdef AIRPORT_BLIT_AVX2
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
                Vector2 ex, Vector2 ey, Color color, bool additive, const ColourBounds* colour) {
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
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));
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
            const RowSpan& r = spans[k];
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
