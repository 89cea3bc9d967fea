// The row kernels one pixel at a time: the reference the vector kernels match to the bit, and the
// way on processors without them.
#include "engine/render/BlitRows.h"

namespace engine::blit {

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

}  // namespace engine::blit
