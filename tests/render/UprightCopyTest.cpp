// Upright, unscaled copies of pictures: the shortcuts the drawing takes (a plain copy of an opaque
// picture, only the showing tiles of a mostly clear one, our own row kernels into a software target,
// the background left out under a picture that covers it) give exactly the pixels of SDL's own
// blend.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/ImageLibrary.h"
#include "engine/Sprite.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UprightBlit.h"
#include "engine/render/UprightRows.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::TextureCache;

constexpr int kW = 300, kH = 260;

SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

uint32_t& Pixel(SDL_Surface* s, int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }

/// A picture of w x h: clear but for `blots` random patches of random colour and alpha (some opaque).
SDL_Surface* SparsePicture(int w, int h, int blots, std::mt19937& rnd) {
    SDL_Surface* s = NewSurface(w, h);
    SDL_FillRect(s, nullptr, 0);
    for (int i = 0; i < blots; ++i) {
        int x0 = static_cast<int>(rnd() % w), y0 = static_cast<int>(rnd() % h), size = 2 + static_cast<int>(rnd() % 20);
        for (int y = y0; y < std::min(h, y0 + size); ++y)
            for (int x = x0; x < std::min(w, x0 + size); ++x) {
                uint32_t a = rnd() % 3 == 0 ? 255u : rnd() % 256;
                Pixel(s, x, y) = (a << 24) | (rnd() & 0xFFFFFFu);
            }
    }
    return s;
}

/// Random pixels: every alpha, with runs of clear and of opaque ones (the kernels' shortcuts).
void Noise(SDL_Surface* s, std::mt19937& rnd) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = rnd();
            const int kind = static_cast<int>((x / 8 + y) % 4);
            if (kind == 0) p &= 0x00FFFFFFu;
            if (kind == 1) p |= 0xFF000000u;
            Pixel(s, x, y) = p;
        }
}

void CopyPixels(SDL_Surface* from, SDL_Surface* to) {
    for (int y = 0; y < from->h; ++y) std::memcpy(&Pixel(to, 0, y), &Pixel(from, 0, y), static_cast<std::size_t>(from->w) * 4);
}

int Differing(SDL_Surface* a, SDL_Surface* b, uint32_t mask = 0xFFFFFFFFu) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) n += ((Pixel(a, x, y) ^ Pixel(b, x, y)) & mask) != 0;
    return n;
}

// Our kernels against SDL_BlitSurface itself, in both target formats, one pixel at a time and eight
// at a time: every modulation SDL treats differently (none, colour, alpha, both, zero).
TEST(UprightKernelTest, RowsBlendAsSdlBlitsDo) {
    for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(engine::blit::Div255(x), x / 255) << x;
    std::mt19937 rnd(3);
    SDL_Surface* src = NewSurface(203, 37);
    Noise(src, rnd);
    const uint8_t mods[][4] = {{255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 128}, {163, 171, 184, 77},
                               {0, 255, 9, 255},     {255, 255, 255, 0},  {1, 2, 3, 254},       {255, 254, 255, 255}};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        const uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;  // a window ignores the top byte
        for (engine::BlitPath path : {engine::BlitPath::OneByOne, engine::BlitPath::EightAtATime}) {
            engine::UseBlitPath(path);
            for (const auto& m : mods) {
                SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 240, 60, 32, format);
                SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 240, 60, 32, format);
                std::mt19937 below(11);
                Noise(ours, below);
                CopyPixels(ours, sdl);
                SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceColorMod(src, m[0], m[1], m[2]);
                SDL_SetSurfaceAlphaMod(src, m[3]);
                SDL_Rect at{19, 11, 0, 0};
                SDL_BlitSurface(src, nullptr, sdl, &at);
                SDL_LockSurface(src);
                engine::TexturePixels pixels{static_cast<const uint8_t*>(src->pixels), src->pitch, src->w, src->h};
                engine::BlitUpright(ours, {0, 0, ours->w, ours->h}, pixels, {0, 0, src->w, src->h, 19, 11}, m[0], m[1], m[2], m[3], false);
                SDL_UnlockSurface(src);
                EXPECT_EQ(Differing(ours, sdl, mask), 0) << "format " << SDL_GetPixelFormatName(format) << " path " << static_cast<int>(path)
                                                         << " mod " << int(m[0]) << "," << int(m[1]) << "," << int(m[2]) << "," << int(m[3]);
                SDL_FreeSurface(ours);
                SDL_FreeSurface(sdl);
            }
        }
    }
    engine::UseBlitPath(engine::BlitPath::SixteenAtATime);
    SDL_FreeSurface(src);
}

class UprightCopyTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!engine::ImageLibrary::Get()) GTEST_SKIP() << "SDL_image cannot be opened here";
        target_ = NewSurface(kW, kH);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        cache_ = std::make_unique<TextureCache>(renderer_);
    }
    void TearDown() override {
        cache_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
        EngineFixture::TearDown();
    }

    /// The picture as a texture of the cache (loaded from a PNG file, so its coverage is measured).
    SDL_Texture* CacheTexture(SDL_Surface* picture, const std::string& name) {
        fs::path file = TempDir() / (name + ".png");
        EXPECT_EQ(engine::ImageLibrary::Get()->SavePNG(picture, file.c_str()), 0);
        sprites_.push_back(std::make_unique<engine::Sprite>());
        engine::Sprite& s = *sprites_.back();
        s.name = name;
        s.file = file.string();
        s.pixelSize = {static_cast<float>(picture->w), static_cast<float>(picture->h)};
        return cache_->Get(s, false);
    }

    /// Fills the target with noise, draws the texture upright at its own size with its top-left
    /// corner at (x, y), and returns the target's pixels.
    std::vector<uint32_t> DrawAt(SDL_Texture* t, int x, int y, engine::Color color, bool additive) {
        std::mt19937 noise(99);
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) Pixel(target_, px, py) = 0xFF000000u | (noise() & 0xFFFFFFu);
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        engine::RenderContext ctx;
        ctx.renderer = renderer_;
        ctx.textures = cache_.get();
        ctx.width = kW;
        ctx.height = kH;
        // Local y runs up, screen y down: the local rectangle's bottom-left corner lands at (x, y + th).
        engine::Affine2D m{1.0f, 0.0f, 0.0f, -1.0f, static_cast<float>(x), static_cast<float>(y + th)};
        EXPECT_TRUE(engine::draw::TexturedQuad(ctx, t, nullptr, m, {0.0f, 0.0f, static_cast<float>(tw), static_cast<float>(th)}, color, additive));
        SDL_RenderFlush(renderer_);
        std::vector<uint32_t> out;
        out.reserve(static_cast<std::size_t>(kW) * kH);
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) out.push_back(Pixel(target_, px, py));
        return out;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> cache_;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

TEST_F(UprightCopyTest, CoverageKnowsOpaqueAndClearTiles) {
    struct Case {
        const char* what;
        int w, h;
        uint32_t fill;
        bool blot;  ///< one opaque pixel at (40, 50), inside even the smallest picture
        bool opaque;
        bool tiles;
    };
    const Case cases[] = {
        {"opaque", 320, 320, 0xFF336699u, false, true, false},
        {"clear but for one pixel", 320, 320, 0x00000000u, true, false, true},
        {"half clear everywhere: nothing to pass over", 320, 320, 0x80FFFFFFu, false, false, false},
        {"too small to be worth tiles", 64, 64, 0x00000000u, true, false, false},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = NewSurface(c.w, c.h);
        SDL_FillRect(s, nullptr, c.fill);
        if (c.blot) Pixel(s, 40, 50) = 0xFFFFFFFFu;
        TextureCache::Coverage cov = TextureCache::Measure(s);
        EXPECT_EQ(cov.opaque, c.opaque) << c.what;
        EXPECT_EQ(cov.tile > 0, c.tiles) << c.what;
        if (c.tiles) {
            const int n = TextureCache::kCoverageTile;
            int showing = 0;
            for (uint8_t v : cov.shows) showing += v;
            EXPECT_EQ(showing, 1) << c.what;
            EXPECT_EQ(cov.shows[static_cast<std::size_t>(50 / n) * cov.columns + 40 / n], 1) << c.what;
        }
        SDL_FreeSurface(s);
    }
}

TEST_F(UprightCopyTest, ShortcutsDrawExactlyWhatTheFullBlendDraws) {
    std::mt19937 rnd(7);
    // A mostly clear picture (tiles), an opaque one (plain copy), and one of each kind over the edges.
    SDL_Surface* sparse = SparsePicture(257, 229, 25, rnd);
    SDL_Surface* opaque = SparsePicture(200, 150, 400, rnd);
    for (int y = 0; y < opaque->h; ++y)
        for (int x = 0; x < opaque->w; ++x) Pixel(opaque, x, y) |= 0xFF000000u;
    for (SDL_Surface* picture : {sparse, opaque}) {
        SDL_Texture* shortcut = CacheTexture(picture, "p" + std::to_string(picture->w));
        ASSERT_NE(shortcut, nullptr);
        const TextureCache::Coverage* cov = cache_->CoverageOf(shortcut);
        ASSERT_NE(cov, nullptr);
        EXPECT_TRUE(picture == sparse ? cov->tile > 0 : cov->opaque);
        // The same pixels as a texture the cache knows nothing of: drawn whole, blended.
        SDL_Texture* whole = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_SetTextureScaleMode(whole, SDL_ScaleModeLinear);
        const struct {
            int x, y;
            engine::Color color;
            bool additive;
        } draws[] = {
            {10, 12, {1, 1, 1, 1}, false},     {-37, -50, {1, 1, 1, 1}, false}, {150, 140, {1, 1, 1, 1}, false},
            {20, 5, {0.6f, 0.9f, 0.3f, 1}, false}, {3, 7, {1, 1, 1, 0.5f}, false},  {-5, 30, {1, 1, 1, 1}, true},
        };
        for (const auto& d : draws) {
            std::vector<uint32_t> fast = DrawAt(shortcut, d.x, d.y, d.color, d.additive);
            std::vector<uint32_t> full = DrawAt(whole, d.x, d.y, d.color, d.additive);
            int differing = 0;
            for (std::size_t i = 0; i < fast.size(); ++i) differing += fast[i] != full[i];
            EXPECT_EQ(differing, 0) << picture->w << "x" << picture->h << " at " << d.x << "," << d.y << " alpha " << d.color.a
                                    << (d.additive ? " additive" : "");
        }
        SDL_DestroyTexture(whole);
    }
    SDL_FreeSurface(sparse);
    SDL_FreeSurface(opaque);
}

// TexturedQuad into a software target (our kernels) against the same draws left to SDL's
// renderer: seeded random placements (whole and fractional, partly off screen, scaled ones that
// stay with SDL), clips, tints and alpha, over pictures that are opaque, mostly clear (tiles),
// soft-edged (solid tiles) and noisy; with the background either covered by the first picture or
// filled before it.
TEST_F(UprightCopyTest, DrawingIntoTheTargetGivesSdlsPixels) {
    std::mt19937 rnd(21);
    cache_->SetKeepPixels(true);  // readable textures, as for a software target
    SDL_Surface* soft = NewSurface(420, 350);  // covers the target but for its soft rim
    SDL_FillRect(soft, nullptr, 0xFF2A7F3Cu);
    for (int y = 0; y < soft->h; ++y)
        for (int x = 0; x < soft->w; ++x)
            if (x == 0 || y == 0 || x == soft->w - 1 || y == soft->h - 1) Pixel(soft, x, y) = 0x80407020u;
    SDL_Surface* noisy = NewSurface(97, 61);
    Noise(noisy, rnd);
    SDL_Surface* sparse = SparsePicture(257, 229, 25, rnd);
    SDL_Surface* opaque = SparsePicture(120, 90, 300, rnd);
    for (int y = 0; y < opaque->h; ++y)
        for (int x = 0; x < opaque->w; ++x) Pixel(opaque, x, y) |= 0xFF000000u;
    std::vector<SDL_Texture*> textures;
    for (SDL_Surface* p : {soft, noisy, sparse, opaque}) {
        textures.push_back(CacheTexture(p, "d" + std::to_string(p->w)));
        ASSERT_NE(textures.back(), nullptr);
        engine::TexturePixels readable;
        EXPECT_TRUE(engine::ReadTexturePixels(textures.back(), readable));
        EXPECT_EQ(readable.w, p->w);
    }
    EXPECT_FALSE(cache_->CoverageOf(textures[0])->opaque);
    // Known by whole tiles: the tiles along the rim do not count.
    const int n = TextureCache::kCoverageTile;
    EXPECT_TRUE(cache_->CoverageOf(textures[0])->OpaqueOver(n, n, soft->w - n, soft->h - n));
    EXPECT_FALSE(cache_->CoverageOf(textures[0])->OpaqueOver(n - 1, n, soft->w - n, soft->h - n));

    SDL_Surface* reference = NewSurface(kW, kH);
    for (int round = 0; round < 40; ++round) {
        const uint32_t seed = rnd();
        // direct: drawn into the target by us where SDL would copy unscaled; else all by SDL.
        auto drawFrame = [&](bool direct) {
            std::mt19937 r(seed);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            engine::RenderContext ctx;
            ctx.renderer = renderer_;
            ctx.textures = cache_.get();
            ctx.width = kW;
            ctx.height = kH;
            ctx.clip = {0, 0, kW, kH};
            ctx.target = direct ? target_ : nullptr;
            const bool covered = r() % 2 == 0;
            const uint32_t background = 0xFF8ED45Fu;
            if (direct) {
                ctx.backgroundPending = true;
                ctx.backgroundPixel = background;
            } else {
                SDL_SetRenderDrawColor(renderer_, 0x8E, 0xD4, 0x5F, 255);
                SDL_RenderFillRect(renderer_, nullptr);
            }
            auto quad = [&](SDL_Texture* t, float x, float y, float w, float h, engine::Color c, const float* src = nullptr) {
                engine::Affine2D m{1.0f, 0.0f, 0.0f, -1.0f, x, y + h};
                engine::draw::TexturedQuad(ctx, t, src, m, {0.0f, 0.0f, w, h}, c, false);
            };
            if (covered) quad(textures[0], -40.0f - static_cast<float>(r() % 40), -40.0f - static_cast<float>(r() % 40), 420, 350, {1, 1, 1, 1});
            for (int i = 0; i < 12; ++i) {
                SDL_Texture* t = textures[r() % textures.size()];
                int tw = 0, th = 0;
                SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
                const float x = static_cast<float>(static_cast<int>(r() % 420) - 100) + (r() % 3 == 0 ? static_cast<float>(r() % 100) / 100.0f : 0.0f);
                const float y = static_cast<float>(static_cast<int>(r() % 360) - 80) + (r() % 3 == 0 ? static_cast<float>(r() % 100) / 100.0f : 0.0f);
                const float scale = r() % 4 == 0 ? 0.5f + static_cast<float>(r() % 100) / 100.0f : 1.0f;
                engine::Color c{1, 1, 1, 1};
                if (r() % 3 == 0) c = {static_cast<float>(r() % 256) / 255.0f, 1.0f, static_cast<float>(r() % 256) / 255.0f, 1.0f};
                if (r() % 3 == 0) c.a = static_cast<float>(r() % 256) / 255.0f;
                if (r() % 4 == 0) {
                    // A clip, as a canvas mask sets it.
                    SDL_Rect clip{static_cast<int>(r() % 200), static_cast<int>(r() % 150), 20 + static_cast<int>(r() % 150), 20 + static_cast<int>(r() % 150)};
                    SDL_RenderSetClipRect(renderer_, &clip);
                    ctx.clip = {clip.x, clip.y, std::min(kW, clip.x + clip.w), std::min(kH, clip.y + clip.h)};
                }
                if (r() % 5 == 0) {
                    // Part of the picture (a filled bar), its own size or stretched.
                    const float src[4] = {static_cast<float>(r() % 10), 0.0f, static_cast<float>(tw - 10), static_cast<float>(th)};
                    quad(t, x, y, src[2] * scale, static_cast<float>(th) * scale, c, src);
                } else {
                    quad(t, x, y, static_cast<float>(tw) * scale, static_cast<float>(th) * scale, c);
                }
                SDL_RenderSetClipRect(renderer_, nullptr);
                ctx.clip = {0, 0, kW, kH};
            }
            engine::draw::SettleBackground(ctx);
            SDL_RenderFlush(renderer_);
        };
        drawFrame(false);
        CopyPixels(target_, reference);
        drawFrame(true);
        ASSERT_EQ(Differing(target_, reference), 0) << "round " << round;
    }
    for (SDL_Surface* p : {soft, noisy, sparse, opaque, reference}) SDL_FreeSurface(p);
}

}  // namespace
