// Scanline affine texture mapping in 16.16 fixed point. For each target row the span inside the
// parallelogram is found analytically; texels outside the source rectangle count as transparent,
// which gives the edges their anti-aliasing. The source is premultiplied by alpha, so filtering does
// not darken edges and blending is one multiply per channel pair.
#include "engine/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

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

    auto texel = [&](int x, int y) -> uint32_t {
        if (x < srcX0 || y < srcY0 || x >= srcX1 || y >= srcY1) return 0;
        return reinterpret_cast<const uint32_t*>(spix + y * spitch)[x];
    };
    const bool plainTint = mr == 256 && mg == 256 && mb == 256 && ma == 256;

    SDL_LockSurface(target);
    uint8_t* dpix = static_cast<uint8_t*>(target->pixels);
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
        int32_t u = static_cast<int32_t>(std::lround((u0 + du_dx * xs) * 65536.0f));
        int32_t v = static_cast<int32_t>(std::lround((v0 + dv_dx * xs) * 65536.0f));
        const int32_t dux = static_cast<int32_t>(std::lround(du_dx * 65536.0f));
        const int32_t dvx = static_cast<int32_t>(std::lround(dv_dx * 65536.0f));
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
    SDL_UnlockSurface(target);
}

}  // namespace engine
