// The row kernels of upright, unscaled pictures: the arithmetic of SDL's software blits of an
// ARGB8888 picture onto a 32-bit target, to the bit, so that drawing a picture ourselves gives the
// pixels SDL would. Plain and eight pixels at a time (AVX2). Used by UprightBlit.cpp only.
#pragma once

#include <cstdint>

namespace engine::blit {

/// A picture's modulation as SDL keeps it: 255 is none.
struct Modulation {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool none() const { return (r & g & b & a) == 255; }
};

/// SDL's per-pixel alpha blend (no modulation): a clear pixel keeps the target, an opaque one
/// replaces it, the rest mix each channel as (s * a >> 8) + (d * (255 - a) >> 8), alpha with 255
/// for a.
using BlendRow = void (*)(uint32_t* dst, const uint32_t* src, int n);
/// SDL's modulated blend: the colour and alpha modulated (x * m / 255), the colour multiplied by the
/// alpha, then s + d * (255 - a) / 255 on every channel, alpha too; every pixel is written.
using ModulateRow = void (*)(uint32_t* dst, const uint32_t* src, int n, const Modulation& m);

void BlendRowPlain(uint32_t* dst, const uint32_t* src, int n);
void ModulateRowPlain(uint32_t* dst, const uint32_t* src, int n, const Modulation& m);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define AIRPORT_UPRIGHT_VECTORS 1
// Built for every x86-64 processor, run only where the processor has AVX2.
void BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n);
void ModulateRowAvx2(uint32_t* dst, const uint32_t* src, int n, const Modulation& m);
#endif

/// x / 255 rounded down, for x up to 255 * 255 (as SDL's integer division does).
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace engine::blit
