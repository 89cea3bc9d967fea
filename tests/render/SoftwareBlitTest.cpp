// The turned-picture blit against the plain per-pixel version it started as (kept here as the
// reference): every pixel of the target the same to the bit, over seeded random pictures, sub-rects,
// turns, flips, shears, tints, additive blending, clips and picture edges.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/render/ColourBounds.h"
#include "engine/render/SoftwareBlit.h"

namespace {

using engine::BlitClip;
using engine::Color;
using engine::Vector2;

// ---- The reference, as first written. ----

void ReferenceBlitAffine(SDL_Surface* target, const BlitClip& clip, const SDL_Surface* src, const float srcRect[4], Vector2 p0,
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


// ---- Cases. ----

SDL_Surface* Argb(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); }

// A premultiplied picture with transparent stretches, opaque ones and soft edges; often a shape
// amid transparent margins, as sprites are.
SDL_Surface* RandomPicture(std::mt19937& rng, int w, int h) {
    SDL_Surface* s = Argb(w, h);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 9);
    const bool margins = byte(rng) % 2 == 0;
    const int cx = w / 2, cy = h / 2, reach = std::max(1, std::min(w, h) / 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (margins && std::abs(x - cx) + std::abs(y - cy) > reach) {
                Row(s, y)[x] = 0;
                continue;
            }
            const int k = kind(rng);
            const uint32_t a = k < 4 ? 0 : k < 7 ? 255 : static_cast<uint32_t>(byte(rng));
            Row(s, y)[x] = (a << 24) | (static_cast<uint32_t>(byte(rng)) << 16) | (static_cast<uint32_t>(byte(rng)) << 8) |
                           static_cast<uint32_t>(byte(rng));
        }
    engine::Premultiply(s);
    return s;
}

void Fill(std::mt19937& rng, SDL_Surface* target) {
    std::uniform_int_distribution<uint32_t> any;
    for (int y = 0; y < target->h; ++y)
        for (int x = 0; x < target->w; ++x) Row(target, y)[x] = 0xFF000000u | (any(rng) & 0xFFFFFFu);
}

bool SameBytes(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(Row(a, y), Row(b, y), static_cast<size_t>(a->w) * 4) != 0) return false;
    return true;
}

class SoftwareBlitTest : public ::testing::TestWithParam<engine::BlitPath> {
protected:
    void SetUp() override {
        if (engine::UseBlitPath(GetParam()) != GetParam()) GTEST_SKIP() << "this processor has no vectors that wide";
    }
    void TearDown() override { engine::UseBlitPath(engine::BlitPath::SixteenAtATime); }
};

TEST_P(SoftwareBlitTest, EveryPixelMatchesThePlainBlit) {
    std::mt19937 rng(1234567);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int kW = 97, kH = 83;  // odd sizes: rows end inside a block of eight
    SDL_Surface* expected = Argb(kW, kH);
    SDL_Surface* actual = Argb(kW, kH);
    int drawn = 0;
    for (int i = 0; i < 3000; ++i) {
        const int w = 1 + static_cast<int>(unit(rng) * 70), h = 1 + static_cast<int>(unit(rng) * 70);
        SDL_Surface* picture = RandomPicture(rng, w, h);
        // The whole picture, or a part of it with fractional edges (atlas frames).
        float rect[4] = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
        if (i % 3 == 0) {
            rect[0] = unit(rng) * w * 0.5f;
            rect[1] = unit(rng) * h * 0.5f;
            rect[2] = std::max(0.5f, unit(rng) * (w - rect[0]));
            rect[3] = std::max(0.5f, unit(rng) * (h - rect[1]));
        }
        // Turned, scaled, sometimes flipped or sheared, sometimes reaching past the target.
        const float angle = unit(rng) * 6.2831853f, scale = 0.2f + unit(rng) * 2.5f;
        Vector2 ex{std::cos(angle) * rect[2] * scale, std::sin(angle) * rect[2] * scale};
        Vector2 ey{-std::sin(angle) * rect[3] * scale, std::cos(angle) * rect[3] * scale};
        if (i % 5 == 1) ex = -ex;
        if (i % 7 == 2) ey = ey + ex * (unit(rng) - 0.5f);
        const Vector2 p0{unit(rng) * (kW + 60) - 30, unit(rng) * (kH + 60) - 30};
        Color tint{1, 1, 1, 1};
        if (i % 2 == 1) tint = {unit(rng), unit(rng), unit(rng), i % 11 == 3 ? 0.0f : unit(rng)};
        const bool additive = i % 4 == 3;
        BlitClip clip{0, 0, kW, kH};
        if (i % 6 == 5) clip = {static_cast<int>(unit(rng) * 30), static_cast<int>(unit(rng) * 30), kW - static_cast<int>(unit(rng) * 30),
                                kH - static_cast<int>(unit(rng) * 30)};
        std::mt19937 fill(static_cast<unsigned>(i));
        Fill(fill, expected);
        std::memcpy(actual->pixels, expected->pixels, static_cast<size_t>(expected->pitch) * kH);
        ReferenceBlitAffine(expected, clip, picture, rect, p0, ex, ey, tint, additive);
        // Every other case knows where the picture has colour, and so draws fewer pixels.
        const engine::ColourBounds colour(picture);
        engine::BlitAffine(actual, clip, picture, rect, p0, ex, ey, tint, additive, i % 2 == 0 ? &colour : nullptr);
        SDL_FreeSurface(picture);
        ASSERT_TRUE(SameBytes(expected, actual)) << "case " << i << ": " << w << "x" << h << " picture, angle " << angle << ", scale "
                                                 << scale << (additive ? ", additive" : "");
        ++drawn;
    }
    EXPECT_EQ(drawn, 3000);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
}

TEST_P(SoftwareBlitTest, ColourBoundsOfNoColourOrOfAnotherPicture) {
    std::mt19937 rng(5);
    SDL_Surface* picture = RandomPicture(rng, 30, 20);
    SDL_Surface* clear = Argb(30, 20);
    SDL_FillRect(clear, nullptr, 0);
    SDL_Surface* other = Argb(31, 20);  // one coloured texel in a corner: trusted, it would cut the picture away
    SDL_FillRect(other, nullptr, 0);
    Row(other, 0)[0] = 0xFFFFFFFFu;
    SDL_Surface* expected = Argb(64, 64);
    SDL_Surface* actual = Argb(64, 64);
    Fill(rng, expected);
    std::memcpy(actual->pixels, expected->pixels, static_cast<size_t>(expected->pitch) * 64);
    const float rect[4] = {0, 0, 30, 20};
    // A picture with no colour draws nothing, whatever it is told.
    const engine::ColourBounds none(clear);
    EXPECT_FALSE(none.any());
    engine::BlitAffine(actual, {0, 0, 64, 64}, clear, rect, {10, 50}, {30, -20}, {15, 22}, {1, 1, 1, 1}, false, &none);
    EXPECT_TRUE(SameBytes(expected, actual));
    // Bounds of a picture of another size are not trusted: the picture is drawn whole.
    const engine::ColourBounds wrong(other);
    ReferenceBlitAffine(expected, {0, 0, 64, 64}, picture, rect, {10, 50}, {30, -20}, {15, 22}, {1, 1, 1, 1}, false);
    engine::BlitAffine(actual, {0, 0, 64, 64}, picture, rect, {10, 50}, {30, -20}, {15, 22}, {1, 1, 1, 1}, false, &wrong);
    EXPECT_TRUE(SameBytes(expected, actual));
    for (SDL_Surface* s : {picture, clear, other, expected, actual}) SDL_FreeSurface(s);
}

TEST_P(SoftwareBlitTest, AStretchedSliverWhoseRowsLieFarOutsideDrawsNothingThere) {
    // Ten billion pixels long and rising five: rows near its top cross it billions of pixels to the
    // right, beyond any int. Those rows are empty; they are not turned into a span from nowhere.
    std::mt19937 rng(3);
    SDL_Surface* picture = RandomPicture(rng, 16, 16);
    SDL_Surface* target = Argb(64, 64);
    Fill(rng, target);
    SDL_Surface* before = Argb(64, 64);
    std::memcpy(before->pixels, target->pixels, static_cast<size_t>(target->pitch) * 64);
    const float rect[4] = {0, 0, 16, 16};
    engine::BlitAffine(target, {0, 0, 64, 64}, picture, rect, {0, 32}, {1e10f, 5}, {0, -10}, {1, 1, 1, 1}, false);
    for (int y : {0, 10, 20, 34, 36, 40, 63}) EXPECT_EQ(std::memcmp(Row(target, y), Row(before, y), 64 * 4), 0) << "row " << y;
    for (SDL_Surface* s : {picture, target, before}) SDL_FreeSurface(s);
}

TEST_P(SoftwareBlitTest, WindowPixelsWithoutAlphaGetTheSamePicture) {
    // A window's XRGB8888 pixels are blended exactly as an ARGB8888 picture's.
    std::mt19937 rng(99);
    SDL_Surface* picture = RandomPicture(rng, 40, 30);
    SDL_Surface* argb = Argb(64, 64);
    SDL_Surface* xrgb = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    Fill(rng, argb);
    for (int y = 0; y < 64; ++y) std::memcpy(Row(xrgb, y), Row(argb, y), 64 * 4);
    const float rect[4] = {0, 0, 40, 30};
    for (SDL_Surface* t : {argb, xrgb}) engine::BlitAffine(t, {0, 0, 64, 64}, picture, rect, {10, 50}, {30, -20}, {15, 22}, {1, 1, 1, 1}, false);
    EXPECT_TRUE(SameBytes(argb, xrgb));
    // Other layouts are left alone rather than drawn wrongly.
    SDL_Surface* rgb565 = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(rgb565, nullptr, 0x1234);
    engine::BlitAffine(rgb565, {0, 0, 8, 8}, picture, rect, {0, 8}, {8, 0}, {0, -8}, {1, 1, 1, 1}, false);
    EXPECT_EQ(reinterpret_cast<uint16_t*>(rgb565->pixels)[0], 0x1234);
    for (SDL_Surface* s : {picture, argb, xrgb, rgb565}) SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(RowByRow, SoftwareBlitTest,
                         ::testing::Values(engine::BlitPath::OneByOne, engine::BlitPath::EightAtATime, engine::BlitPath::SixteenAtATime),
                         [](const ::testing::TestParamInfo<engine::BlitPath>& info) {
                             switch (info.param) {
                                 case engine::BlitPath::OneByOne: return "OneByOne";
                                 case engine::BlitPath::EightAtATime: return "EightAtATime";
                                 default: return "SixteenAtATime";
                             }
                         });

}  // namespace
