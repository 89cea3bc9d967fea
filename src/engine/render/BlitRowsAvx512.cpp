// The row kernel sixteen pixels at a time with 512-bit vectors (AVX-512 F, BW, DQ and VL).
#include "engine/render/BlitRows.h"

#ifdef AIRPORT_BLIT_VECTORS
#include <immintrin.h>

namespace engine::blit {

// GCC 12 takes the placeholder operands inside its 512-bit intrinsics for values used unset.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define AIRPORT_AVX512_TARGET target("avx2,avx512f,avx512bw,avx512dq,avx512vl")
// An always_inline helper has to be compiled for instruction sets its callers also have, so
// helpers and kernels share one target list.
#define AIRPORT_AVX512 __attribute__((AIRPORT_AVX512_TARGET, always_inline)) static inline

// Each 16-bit field holds a channel of 0 to 255 and the four weights sum to 256, so the total is
// at most 255 * 256 = 65280. That fits only as an unsigned value, hence the logical shift.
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
    // Offsets count texels of four bytes, so the read at k0 takes texels k0 and k0 + 1, and both
    // must be readable.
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
    // Pixel 2i's pair fills lanes 2i and 2i + 1, left texel in the lower. Shifting down by 32
    // moves its right texel to lane 2i, while pixel 2i + 1 already has its right texel in lane 2i
    // + 1, which 0xAAAA selects.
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
    // One less than the lower bounds, so that a greater-than compare includes the bound itself.
    const __m512i x0m1 = _mm512_set1_epi32(s.x0 - 1), y0m1 = _mm512_set1_epi32(s.y0 - 1);
    const __m512i x1 = _mm512_set1_epi32(s.x1), y1 = _mm512_set1_epi32(s.y1);
    // In texels, not bytes, to match the offsets; the source pitch has to be a multiple of four.
    const __m512i stride = _mm512_set1_epi32(s.pitch / 4);
    const __m512i one = _mm512_set1_epi32(1), zero = _mm512_setzero_si512();
    const __m512i m00ff00ff = _mm512_set1_epi32(0x00FF00FF), mff = _mm512_set1_epi32(0xFF);
    const __m512i w256 = _mm512_set1_epi16(256), opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i upperField = _mm512_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m512i tintRb = _mm512_set1_epi32(static_cast<int>((s.mr << 16) | s.mb));
    // Alpha has no tint of its own: 256 in its field makes the first multiply and shift leave it
    // unchanged, so only s.ma scales it.
    const __m512i tintAg = _mm512_set1_epi32(static_cast<int>((256u << 16) | s.mg));
    const __m512i tintA = _mm512_set1_epi32(static_cast<int>((s.ma << 16) | s.ma));
    const int* base = reinterpret_cast<const int*>(s.pixels);
    // Starting one row further down lets the same offsets fetch the lower two texels.
    const int* below = reinterpret_cast<const int*>(s.pixels + s.pitch);
    for (int k = 0; k < count; ++k) {
        const int xs = spans[k].xs, xe = spans[k].xe;
        int32_t u = spans[k].u, v = spans[k].v;
        uint32_t* row = reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y + k) * pitch);
        for (int x = xs; x < xe; x += 16, u += 16 * s.dux, v += 16 * s.dvx) {
            // With 5 pixels left this gives (1 << 5) - 1 = 0x1F, the five lowest lanes. Testing
            // for 16 or more first keeps the shift count below 16.
            const __mmask16 valid = xe - x >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << (xe - x)) - 1u);
            const __m512i uu = _mm512_add_epi32(_mm512_set1_epi32(u), stepU);
            const __m512i vv = _mm512_add_epi32(_mm512_set1_epi32(v), stepV);
            // The arithmetic shift rounds down for negative positions too: -0.5 is -32768 and
            // gives texel -1, with fraction 128 from the same bits.
            const __m512i iu = _mm512_srai_epi32(uu, 16), iv = _mm512_srai_epi32(vv, 16);
            __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(iv, stride), iu);
            __m512i a, b, c, d;
            // With kInside the tests below are compiled out, and the reads rely on every texel of
            // the span and its right and lower neighbours lying in the picture.
            bool interior = kInside;
            __mmask16 inX0 = 0, inX1 = 0, inY0 = 0, inY1 = 0;
            if constexpr (!kInside) {
                const __m512i iu1 = _mm512_add_epi32(iu, one), iv1 = _mm512_add_epi32(iv, one);
                inX0 = _mm512_cmpgt_epi32_mask(iu, x0m1) & _mm512_cmpgt_epi32_mask(x1, iu);
                inX1 = _mm512_cmpgt_epi32_mask(iu1, x0m1) & _mm512_cmpgt_epi32_mask(x1, iu1);
                inY0 = _mm512_cmpgt_epi32_mask(iv, y0m1) & _mm512_cmpgt_epi32_mask(y1, iv);
                inY1 = _mm512_cmpgt_epi32_mask(iv1, y0m1) & _mm512_cmpgt_epi32_mask(y1, iv1);
                // Lanes past the end count as inside, so they can't force the slower path. The
                // cast matters: ~valid is widened to int, and its high bits would make the
                // comparison with 0xFFFF fail.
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
                // A masked-off lane is not read and takes zero, so a texel outside the source
                // rectangle counts as transparent, as in the plain kernel. Each of the four texels
                // has its own mask because a pixel on the border may lack only some.
                a = _mm512_mask_i32gather_epi32(zero, inX0 & top, at, base, 4);
                b = _mm512_mask_i32gather_epi32(zero, inX1 & top, next, base, 4);
                c = _mm512_mask_i32gather_epi32(zero, inX0 & bottom, at, below, 4);
                d = _mm512_mask_i32gather_epi32(zero, inX1 & bottom, next, below, 4);
            }
            const __m512i any = _mm512_or_si512(_mm512_or_si512(a, b), _mm512_or_si512(c, d));
            __mmask16 write = _mm512_mask_test_epi32_mask(valid, any, any);
            if (write == 0) continue;

            const __m512i fu = Fraction16(uu), fv = Fraction16(vv);
            // Deriving the other weights from the rounded w11 keeps their sum at exactly 256. For
            // fu = 128 and fv = 64, w11 is 32, w10 is 96, w01 is 32 and w00 is 256 + 32 - 128 - 64
            // = 96.
            const __m512i w11 = _mm512_srli_epi16(_mm512_mullo_epi16(fu, fv), 8);
            const __m512i w10 = _mm512_sub_epi16(fu, w11), w01 = _mm512_sub_epi16(fv, w11);
            const __m512i w00 = _mm512_sub_epi16(_mm512_sub_epi16(_mm512_add_epi16(w256, w11), fu), fv);
            __m512i rb = Mix16(_mm512_and_si512(a, m00ff00ff), _mm512_and_si512(b, m00ff00ff), _mm512_and_si512(c, m00ff00ff),
                               _mm512_and_si512(d, m00ff00ff), w00, w10, w01, w11);
            // One shift per 16-bit field leaves alpha in the upper and green in the lower, with no
            // mask needed.
            __m512i ag = Mix16(_mm512_srli_epi16(a, 8), _mm512_srli_epi16(b, 8), _mm512_srli_epi16(c, 8), _mm512_srli_epi16(d, 8), w00,
                               w10, w01, w11);
            if (!s.plainTint) {
                // Colour tint and alpha tint are separate steps, each dropping its fraction, as in
                // the plain kernel; one combined multiply could round differently. A channel of
                // 200 with both factors 128 goes to 100, then 50.
                rb = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(rb, tintRb), 8), tintA), 8);
                ag = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(ag, tintAg), 8), tintA), 8);
            }
            // Lanes whose alpha came to nothing keep the target.
            write = _mm512_mask_test_epi32_mask(write, ag, upperField);
            if (write == 0) continue;
            int* out = reinterpret_cast<int*>(row + x);
            // Masked-off lanes are not touched in memory, so a group may reach past the end of the
            // row.
            const __m512i dst = _mm512_maskz_loadu_epi32(write, out);
            __m512i result;
            if (s.additive) {
                const __m512i sumRb = _mm512_min_epu16(_mm512_add_epi16(_mm512_and_si512(dst, m00ff00ff), rb), m00ff00ff);
                // The upper field of ag still carries alpha; the minimum with mff, which is zero
                // there, drops it. Green saturates, so 200 + 100 gives 255.
                const __m512i sumG = _mm512_min_epu16(_mm512_add_epi16(_mm512_and_si512(_mm512_srli_epi32(dst, 8), mff), ag), mff);
                result = _mm512_or_si512(_mm512_or_si512(opaque, sumRb), _mm512_slli_epi32(_mm512_and_si512(sumG, mff), 8));
            } else {
                const __m512i alpha = _mm512_or_si512(_mm512_srli_epi32(ag, 16), _mm512_and_si512(ag, upperField));
                // Adding alpha >> 7 stretches 255 to 256, so an opaque pixel keeps nothing of the
                // target; alpha 128 keeps 127 of 256.
                const __m512i keep = _mm512_sub_epi16(_mm512_sub_epi16(w256, alpha), _mm512_srli_epi16(alpha, 7));
                const __m512i drb = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_and_si512(dst, m00ff00ff), keep), 8);
                const __m512i dg = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(dst, 8), keep), 8);
                // The mask cuts off a carry instead of saturating, which the plain kernel does as
                // well.
                const __m512i sumRb = _mm512_and_si512(_mm512_add_epi16(drb, rb), m00ff00ff);
                const __m512i sumG = _mm512_and_si512(_mm512_add_epi16(dg, ag), mff);
                result = _mm512_or_si512(_mm512_or_si512(opaque, sumRb), _mm512_slli_epi32(sumG, 8));
            }
            _mm512_mask_storeu_epi32(out, write, result);
        }
    }
}

// The processor must support every instruction set in the target list before this is called.
// s.inside selects the instance without bounds tests, so it may be set only when no span samples
// outside the picture.
__attribute__((AIRPORT_AVX512_TARGET)) void BlendRowsAvx512(uint8_t* target, int pitch, int y, int count, const RowSpan* spans,
                                                           const SpanSource& s) {
    if (s.inside) BlendRowsAvx512Of<true>(target, pitch, y, count, spans, s);
    else BlendRowsAvx512Of<false>(target, pitch, y, count, spans, s);
}
#pragma GCC diagnostic pop

}  // namespace engine::blit
#endif
