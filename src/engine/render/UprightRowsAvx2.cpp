// The upright row kernels eight pixels at a time with 256-bit vectors (AVX2): each channel widened
// to 16 bits, the same products and shifts as the plain kernels, packed back.
#include "engine/render/UprightRows.h"

#ifdef AIRPORT_UPRIGHT_VECTORS
#include <immintrin.h>

namespace engine::blit {

#define AIRPORT_AVX2 __attribute__((target("avx2"), always_inline)) static inline

// Each pixel's alpha word into its four words.
AIRPORT_AVX2 __m256i SpreadAlpha(__m256i words) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(words, 0xFF), 0xFF); }

// x / 255 rounded down on words up to 255 * 255.
AIRPORT_AVX2 __m256i Div255Words(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), _mm256_set1_epi16(1)), 8);
}

// Four pixels widened to words: colour times alpha (alpha times 255) plus the target times 255 - alpha.
AIRPORT_AVX2 __m256i BlendWords(__m256i s, __m256i d) {
    const __m256i a = SpreadAlpha(s);
    const __m256i factor = _mm256_or_si256(a, _mm256_set1_epi64x(0x00FF000000000000LL));
    const __m256i keep = _mm256_xor_si256(a, _mm256_set1_epi16(0xFF));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, factor), 8), _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
}

__attribute__((target("avx2"))) void BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, full);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i low = BlendWords(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i high = BlendWords(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        __m256i mixed = _mm256_packus_epi16(low, high);
        mixed = _mm256_blendv_epi8(mixed, s, opaque);
        _mm256_storeu_si256(out, _mm256_blendv_epi8(mixed, d, clear));
    }
    if (i < n) BlendRowPlain(dst + i, src + i, n - i);
}

// Four pixels widened to words, modulated, times their alpha, over the target.
AIRPORT_AVX2 __m256i ModulateWords(__m256i s, __m256i d, __m256i mod) {
    const __m256i m = Div255Words(_mm256_mullo_epi16(s, mod));
    const __m256i a = SpreadAlpha(m);
    const __m256i factor = _mm256_or_si256(a, _mm256_set1_epi64x(0x00FF000000000000LL));  // alpha stays
    const __m256i keep = _mm256_xor_si256(a, _mm256_set1_epi16(0xFF));
    return _mm256_add_epi16(Div255Words(_mm256_mullo_epi16(m, factor)), Div255Words(_mm256_mullo_epi16(d, keep)));
}

__attribute__((target("avx2"))) void ModulateRowAvx2(uint32_t* dst, const uint32_t* src, int n, const Modulation& mo) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mod = _mm256_set1_epi64x(static_cast<long long>((uint64_t{mo.a} << 48) | (uint64_t{mo.r} << 32) | (uint64_t{mo.g} << 16) | mo.b));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i low = ModulateWords(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod);
        const __m256i high = ModulateWords(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod);
        _mm256_storeu_si256(out, _mm256_packus_epi16(low, high));
    }
    if (i < n) ModulateRowPlain(dst + i, src + i, n - i, mo);
}

}  // namespace engine::blit
#endif
