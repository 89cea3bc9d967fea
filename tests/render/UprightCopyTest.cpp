// Upright, unscaled copies of pictures: the shortcuts the drawing takes (a plain copy of an opaque
// picture, only the showing tiles of a mostly clear one) give exactly the pixels of the full blend.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/ImageLibrary.h"
#include "engine/Sprite.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/TextureCache.h"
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

}  // namespace
