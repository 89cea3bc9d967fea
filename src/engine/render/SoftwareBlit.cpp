// Scanline affine texture mapping in 16.16 fixed point. For each target row the span inside the
// parallelogram is found analytically; texels outside the source rectangle count as transparent,
// which gives the edges their anti-aliasing. The source is premultiplied by alpha, so filtering does
// not darken edges and blending is one multiply per channel pair.
#include "engine/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

/// What a row of the blit reads and how it blends.
struct SpanSource {
    const uint8_t* pixels;  ///< premultiplied ARGB8888
    int pitch;
    int x0, y0, x1, y1;  ///< the source rectangle in texels, half-open
    uint32_t mr, mg, mb, ma;  ///< tint, 256 for 1
    bool plainTint;
    bool additive;
};

// One row of the parallelogram, pixel by pixel: [xs, xe) of `row`, texture position (u, v) in 16.16
// at xs, stepping (dux, dvx) per pixel.
void BlendSpanPlain(uint32_t* row, int xs, int xe, int32_t u, int32_t v, int32_t dux, int32_t dvx, const SpanSource& s) {
    const uint8_t* spix = s.pixels;
    const int spitch = s.pitch;
    const int srcX0 = s.x0, srcY0 = s.y0, srcX1 = s.x1, srcY1 = s.y1;
    const uint32_t mr = s.mr, mg = s.mg, mb = s.mb, ma = s.ma;
    const bool plainTint = s.plainTint, additive = s.additive;
    auto texel = [&](int x, int y) -> uint32_t {
        if (x < srcX0 || y < srcY0 || x >= srcX1 || y >= srcY1) return 0;
        return reinterpret_cast<const uint32_t*>(spix + y * spitch)[x];
    };
    for (int x = xs; x < xe; ++x, u += dux, v += dvx) {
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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define AIRPORT_BLIT_AVX2 1
#define AIRPORT_AVX2 __attribute__((target("avx2"), always_inline)) inline

// c in [low, high) per lane, given low - 1.
AIRPORT_AVX2 __m256i Inside(__m256i c, __m256i lowMinus1, __m256i high) {
    return _mm256_and_si256(_mm256_cmpgt_epi32(c, lowMinus1), _mm256_cmpgt_epi32(high, c));
}

// Two 8-bit channels of four texels in 16-bit fields, weighted (the weights sum to 256).
AIRPORT_AVX2 __m256i Mix(__m256i pa, __m256i pb, __m256i pc, __m256i pd, __m256i w00, __m256i w10, __m256i w01, __m256i w11) {
    const __m256i m = _mm256_set1_epi32(0x00FF00FF);
    __m256i sum = _mm256_mullo_epi32(_mm256_and_si256(pa, m), w00);
    sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(_mm256_and_si256(pb, m), w10));
    sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(_mm256_and_si256(pc, m), w01));
    sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(_mm256_and_si256(pd, m), w11));
    return _mm256_and_si256(_mm256_srli_epi32(sum, 8), m);
}

// The texels at `at` (left) and at + 1 (right, returned in `right`) for eight lanes, as four 64-bit
// reads per half.
AIRPORT_AVX2 __m256i Pairs(const long long* base, __m256i at, __m256i& right) {
    const __m256i lo = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(at), 4);       // lanes 0-3: l0 r0 l1 r1 ...
    const __m256i hi = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(at, 1), 4);  // lanes 4-7
    const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i l = _mm256_permutevar8x32_epi32(lo, evens);  // l0 l1 l2 l3 r0 r1 r2 r3
    const __m256i h = _mm256_permutevar8x32_epi32(hi, evens);  // l4 l5 l6 l7 r4 r5 r6 r7
    right = _mm256_permute2x128_si256(l, h, 0x31);
    return _mm256_permute2x128_si256(l, h, 0x20);
}

// ((ch * m >> 8) * ma) >> 8
AIRPORT_AVX2 __m256i Tint(__m256i ch, __m256i m, __m256i ma) {
    return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(ch, m), 8), ma), 8);
}

// The same row eight pixels at a time: every step of the plain version on eight lanes, in the same
// integer arithmetic, so the picture is the same to the bit. Texels outside the rectangle read as
// transparent through masked gathers; lanes past the row's end are neither read nor written.
__attribute__((target("avx2"))) void BlendSpanAvx2(uint32_t* row, int xs, int xe, int32_t u, int32_t v, int32_t dux, int32_t dvx,
                                                   const SpanSource& s) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i stepU = _mm256_mullo_epi32(lane, _mm256_set1_epi32(dux));
    const __m256i stepV = _mm256_mullo_epi32(lane, _mm256_set1_epi32(dvx));
    const __m256i x0m1 = _mm256_set1_epi32(s.x0 - 1), y0m1 = _mm256_set1_epi32(s.y0 - 1);
    const __m256i x1 = _mm256_set1_epi32(s.x1), y1 = _mm256_set1_epi32(s.y1);
    const __m256i stride = _mm256_set1_epi32(s.pitch / 4);
    const __m256i one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256();
    const __m256i m00ff00ff = _mm256_set1_epi32(0x00FF00FF), mff = _mm256_set1_epi32(0xFF);
    const __m256i w256 = _mm256_set1_epi32(256), opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i mr = _mm256_set1_epi32(static_cast<int>(s.mr)), mg = _mm256_set1_epi32(static_cast<int>(s.mg));
    const __m256i mb = _mm256_set1_epi32(static_cast<int>(s.mb)), ma = _mm256_set1_epi32(static_cast<int>(s.ma));
    const int* base = reinterpret_cast<const int*>(s.pixels);
    for (int x = xs; x < xe; x += 8, u += 8 * dux, v += 8 * dvx) {
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(xe - x), lane);
        const __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), stepU);
        const __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), stepV);
        const __m256i iu = _mm256_srai_epi32(uu, 16), iv = _mm256_srai_epi32(vv, 16);
        const __m256i iu1 = _mm256_add_epi32(iu, one), iv1 = _mm256_add_epi32(iv, one);
        const __m256i inX0 = Inside(iu, x0m1, x1), inX1 = Inside(iu1, x0m1, x1);
        const __m256i inY0 = _mm256_and_si256(Inside(iv, y0m1, y1), valid), inY1 = _mm256_and_si256(Inside(iv1, y0m1, y1), valid);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iv, stride), iu);
        const __m256i atBelow = _mm256_add_epi32(at, stride);
        __m256i a, b, c, d;
        const __m256i interior = _mm256_and_si256(_mm256_and_si256(inX0, inX1), _mm256_and_si256(inY0, inY1));
        if (_mm256_movemask_epi8(interior) == -1) {
            // All four texels of every lane inside: each pair of neighbours in a row is one 64-bit read.
            const long long* pairs = reinterpret_cast<const long long*>(s.pixels);
            a = Pairs(pairs, at, b);
            c = Pairs(pairs, atBelow, d);
        } else {
            a = _mm256_mask_i32gather_epi32(zero, base, at, _mm256_and_si256(inX0, inY0), 4);
            b = _mm256_mask_i32gather_epi32(zero, base, _mm256_add_epi32(at, one), _mm256_and_si256(inX1, inY0), 4);
            c = _mm256_mask_i32gather_epi32(zero, base, atBelow, _mm256_and_si256(inX0, inY1), 4);
            d = _mm256_mask_i32gather_epi32(zero, base, _mm256_add_epi32(atBelow, one), _mm256_and_si256(inX1, inY1), 4);
        }
        const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
        __m256i write = _mm256_andnot_si256(_mm256_cmpeq_epi32(any, zero), valid);
        if (_mm256_testz_si256(write, write)) continue;

        const __m256i fu = _mm256_and_si256(_mm256_srli_epi32(uu, 8), mff), fv = _mm256_and_si256(_mm256_srli_epi32(vv, 8), mff);
        const __m256i w11 = _mm256_srli_epi32(_mm256_mullo_epi32(fu, fv), 8);
        const __m256i w10 = _mm256_sub_epi32(fu, w11), w01 = _mm256_sub_epi32(fv, w11);
        const __m256i w00 = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_sub_epi32(w256, w10), w01), w11);
        __m256i rb = Mix(a, b, c, d, w00, w10, w01, w11);
        __m256i ag = Mix(_mm256_srli_epi32(a, 8), _mm256_srli_epi32(b, 8), _mm256_srli_epi32(c, 8), _mm256_srli_epi32(d, 8), w00, w10,
                         w01, w11);
        __m256i alpha = _mm256_srli_epi32(ag, 16);
        if (!s.plainTint) {
            const __m256i r = Tint(_mm256_srli_epi32(rb, 16), mr, ma);
            const __m256i g = Tint(_mm256_and_si256(ag, mff), mg, ma);
            const __m256i bl = Tint(_mm256_and_si256(rb, mff), mb, ma);
            alpha = _mm256_srli_epi32(_mm256_mullo_epi32(alpha, ma), 8);
            rb = _mm256_or_si256(_mm256_slli_epi32(r, 16), bl);
            ag = _mm256_or_si256(_mm256_slli_epi32(alpha, 16), g);
        }
        write = _mm256_andnot_si256(_mm256_cmpeq_epi32(alpha, zero), write);
        if (_mm256_testz_si256(write, write)) continue;
        int* out = reinterpret_cast<int*>(row + x);
        // A whole block is read and written back plainly (its unwritten lanes unchanged); masked
        // moves, which stall on stores just made, only at the end of a row.
        const bool whole = xe - x >= 8;
        const __m256i dst = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out)) : _mm256_maskload_epi32(out, valid);
        __m256i result;
        if (s.additive) {
            const __m256i r = _mm256_min_epu32(mff, _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(dst, 16), mff), _mm256_srli_epi32(rb, 16)));
            const __m256i g = _mm256_min_epu32(mff, _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(dst, 8), mff), _mm256_and_si256(ag, mff)));
            const __m256i bl = _mm256_min_epu32(mff, _mm256_add_epi32(_mm256_and_si256(dst, mff), _mm256_and_si256(rb, mff)));
            result = _mm256_or_si256(_mm256_or_si256(opaque, _mm256_slli_epi32(r, 16)), _mm256_or_si256(_mm256_slli_epi32(g, 8), bl));
        } else {
            const __m256i keep = _mm256_sub_epi32(w256, _mm256_add_epi32(alpha, _mm256_srli_epi32(alpha, 7)));
            const __m256i drb = _mm256_and_si256(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(dst, m00ff00ff), keep), 8), m00ff00ff);
            const __m256i dg = _mm256_and_si256(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(dst, 8), mff), keep), 8), mff);
            const __m256i sumRb = _mm256_and_si256(_mm256_add_epi32(drb, rb), m00ff00ff);
            const __m256i sumG = _mm256_and_si256(_mm256_add_epi32(dg, _mm256_and_si256(ag, mff)), mff);
            result = _mm256_or_si256(_mm256_or_si256(opaque, sumRb), _mm256_slli_epi32(sumG, 8));
        }
        if (whole)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(dst, result, write));
        else
            _mm256_maskstore_epi32(out, write, result);
    }
}
#endif

using SpanBlender = void (*)(uint32_t*, int, int, int32_t, int32_t, int32_t, int32_t, const SpanSource&);

SpanBlender ChooseSpanBlender(bool vector) {
#ifdef AIRPORT_BLIT_AVX2
    if (vector && __builtin_cpu_supports("avx2")) return &BlendSpanAvx2;
#endif
    (void)vector;
    return &BlendSpanPlain;
}

SpanBlender& CurrentSpanBlender() {
    static SpanBlender blender = ChooseSpanBlender(true);
    return blender;
}

}  // namespace

bool UseVectorBlit(bool on) {
    CurrentSpanBlender() = ChooseSpanBlender(on);
    return CurrentSpanBlender() != &BlendSpanPlain;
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
                Vector2 ex, Vector2 ey, Color color, bool additive) {
    // A window's pixels are often XRGB8888: the same layout, the alpha byte unused (written opaque).
    const Uint32 targetFormat = target ? target->format->format : 0;
    if (!target || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888))
        return;
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::abs(det) < 1e-6f) return;
    // (s, t) of a target point q: inverse of [ex ey] applied to q - p0.
    const float is_x = ey.y / det, is_y = -ey.x / det;
    const float it_x = -ex.y / det, it_y = ex.x / det;

    const float sx = srcRect[0], sy = srcRect[1], sw = srcRect[2], sh = srcRect[3];
    const int srcX0 = std::max(0, static_cast<int>(std::floor(sx)));
    const int srcY0 = std::max(0, static_cast<int>(std::floor(sy)));
    const int srcX1 = std::min(src->w, static_cast<int>(std::ceil(sx + sw)));  // exclusive
    const int srcY1 = std::min(src->h, static_cast<int>(std::ceil(sy + sh)));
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
    const int bx0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    const int bx1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)));
    if (y0 >= y1 || bx0 >= bx1) return;

    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f)); };
    const uint32_t mr = ch(color.r), mg = ch(color.g), mb = ch(color.b), ma = ch(color.a);
    if (ma == 0) return;

    // Texture coordinate of (s, t): u = sx + s*sw, v = sy + (1 - t)*sh; sampled at texel centres.
    const float du_dx = is_x * sw;
    const float dv_dx = -it_x * sh;
    const uint8_t* spix = static_cast<const uint8_t*>(src->pixels);  // premultiplied by alpha
    const int spitch = src->pitch;
    // A pixel is drawn when its centre lies within half a texel outside the rectangle (the bilinear
    // fringe fades it out).
    const float padS = 0.5f / std::max(sw, 1.0f), padT = 0.5f / std::max(sh, 1.0f);

    const SpanSource span{spix, spitch, srcX0, srcY0, srcX1, srcY1, mr, mg, mb, ma,
                          mr == 256 && mg == 256 && mb == 256 && ma == 256, additive};
    const SpanBlender blendSpan = CurrentSpanBlender();

    SDL_LockSurface(target);
    uint8_t* dpix = static_cast<uint8_t*>(target->pixels);
    const int32_t dux = static_cast<int32_t>(RoundHalfAway(du_dx * 65536.0f));
    const int32_t dvx = static_cast<int32_t>(RoundHalfAway(dv_dx * 65536.0f));
    for (int y = y0; y < y1; ++y) {
        const float qy = static_cast<float>(y) + 0.5f - p0.y;
        // s(x) = s0 + is_x * x, t(x) = t0 + it_x * x at pixel centres
        const float s0 = is_x * (0.5f - p0.x) + is_y * qy;
        const float t0 = it_x * (0.5f - p0.x) + it_y * qy;
        float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1);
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
        limit(s0, is_x, padS);
        limit(t0, it_x, padT);
        const int xs = static_cast<int>(lo), xe = static_cast<int>(hi);
        if (xs >= xe) continue;
        uint32_t* row = reinterpret_cast<uint32_t*>(dpix + y * target->pitch);
        // Texel space minus half a texel, in 16.16.
        const float u0 = sx + s0 * sw - 0.5f, v0 = sy + (1.0f - t0) * sh - 0.5f;
        int32_t u = static_cast<int32_t>(RoundHalfAway((u0 + du_dx * xs) * 65536.0f));
        int32_t v = static_cast<int32_t>(RoundHalfAway((v0 + dv_dx * xs) * 65536.0f));
        blendSpan(row, xs, xe, u, v, dux, dvx, span);
    }
    SDL_UnlockSurface(target);
}

}  // namespace engine
