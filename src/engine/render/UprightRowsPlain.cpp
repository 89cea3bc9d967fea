// The upright row kernels one pixel at a time: the reference the vector kernels match, and the way
// on processors without AVX2.
#include "engine/render/UprightRows.h"

namespace engine::blit {

// Mixes a row of ARGB pixels over a target row in integer arithmetic. Both loops also finish the
// pixels left over by the eight-wide kernels, so a rounding changed only here would show at the
// row's end.
void BlendRowPlain(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], a = s >> 24;
        if (a == 0) continue;
        // The shift divides by 256, so 255 * 255 >> 8 is 254: without this case opaque white would
        // darken.
        if (a == 255) {
            dst[i] = s;
            continue;
        }
        const uint32_t d = dst[i], keep = 255 - a;
        const uint32_t b = ((s & 0xFF) * a >> 8) + ((d & 0xFF) * keep >> 8);
        const uint32_t g = (((s >> 8) & 0xFF) * a >> 8) + (((d >> 8) & 0xFF) * keep >> 8);
        const uint32_t r = (((s >> 16) & 0xFF) * a >> 8) + (((d >> 16) & 0xFF) * keep >> 8);
        const uint32_t al = (a * 255 >> 8) + ((d >> 24) * keep >> 8);
        dst[i] = (al << 24) | (r << 16) | (g << 8) | b;
    }
}

void ModulateRowPlain(uint32_t* dst, const uint32_t* src, int n, const Modulation& m) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = Div255((s >> 24) * m.a), keep = 255 - a;
        const uint32_t r = Div255(Div255(((s >> 16) & 0xFF) * m.r) * a);
        const uint32_t g = Div255(Div255(((s >> 8) & 0xFF) * m.g) * a);
        const uint32_t b = Div255(Div255((s & 0xFF) * m.b) * a);
        // No channel carries into its neighbour: a modulated colour is at most a, the target's
        // share at most keep, and the two sum to 255.
        dst[i] = ((a + Div255((d >> 24) * keep)) << 24) | ((r + Div255(((d >> 16) & 0xFF) * keep)) << 16) |
                 ((g + Div255(((d >> 8) & 0xFF) * keep)) << 8) | (b + Div255((d & 0xFF) * keep));
    }
}

}  // namespace engine::blit
