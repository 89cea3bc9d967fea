// The row kernels eight pixels at a time with 256-bit vectors (AVX2).
#include "engine/render/BlitRows.h"

#ifdef AIRPORT_BLIT_VECTORS
#include <immintrin.h>

namespace engine::blit {

#define AIRPORT_AVX2 __attribute__((target("avx2"), always_inline)) static inline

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

}  // namespace engine::blit
#endif
