// Sprite textures of a software renderer: raster steps, exact-size copies of steadily drawn
// pictures, greyscale copies, and what is never loaded.
#include <SDL.h>

#include "RenderTestScene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureCache.h"

#include <filesystem>
#include <fstream>

namespace {

using engine::TextureCache;

class TextureCacheTest : public rendertest::RenderFixture {
protected:
    static std::pair<int, int> SizeOf(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {w, h};
    }
    TextureCache& Cache() { return display_->frameRenderer().textures(); }
};

TEST_F(TextureCacheTest, SteadySizesGetExactCopiesAndChangingOnesDoNot) {
    const engine::Sprite* s = MakeSprite("#FF0000", 100, 50);
    TextureCache& cache = Cache();
    // Frame 1: the shared picture at its raster step.
    SDL_Texture* first = cache.GetForSize(*s, false, 0.73f, true, 73, 36.5f);
    EXPECT_EQ(SizeOf(first), std::make_pair(100, 50));
    cache.EndFrame();
    // Frame 2, same size: a copy of exactly that size, kept afterwards.
    SDL_Texture* exact = cache.GetForSize(*s, false, 0.73f, true, 73, 36.5f);
    EXPECT_EQ(SizeOf(exact), std::make_pair(73, 37));
    cache.EndFrame();
    EXPECT_EQ(cache.GetForSize(*s, false, 0.73f, true, 73, 36.5f), exact);

    // A size that changes every frame (a scale animation) keeps using the shared picture.
    for (int i = 0; i < 5; ++i) {
        SDL_Texture* t = cache.GetForSize(*s, false, 0.5f + i * 0.01f, true, 50.0f + i, 25.0f + i);
        EXPECT_EQ(SizeOf(t), std::make_pair(50, 25)) << "half-size raster step";
        cache.EndFrame();
    }
    // Turned pictures never get exact copies.
    cache.GetForSize(*s, false, 0.73f, false, 80, 40);
    cache.EndFrame();
    EXPECT_EQ(SizeOf(cache.GetForSize(*s, false, 0.73f, false, 80, 40)), std::make_pair(100, 50));
    // Unused exact copies are dropped after a while; the picture comes back on demand.
    for (int i = 0; i < 200; ++i) cache.EndFrame();
    SDL_Texture* again = cache.GetForSize(*s, false, 0.73f, true, 73, 36.5f);
    EXPECT_EQ(SizeOf(again), std::make_pair(100, 50));
}

TEST_F(TextureCacheTest, ExactCopiesHaveExactlyTheDrawnSizeWhateverTheProportions) {
    // SVG keeps its proportions when drawn at a size; the copy is stretched the rest of the way.
    const engine::Sprite* s = MakeSprite("#FF0000", 100, 50);
    TextureCache& cache = Cache();
    cache.GetForSize(*s, false, 0.8f, true, 120, 40);
    cache.EndFrame();
    EXPECT_EQ(SizeOf(cache.GetForSize(*s, false, 0.8f, true, 120, 40)), std::make_pair(120, 40));
}

TEST_F(TextureCacheTest, ALargePictureDrawnThroughItsCopyIsNotKeptTwice) {
    const engine::Sprite* large = MakeSprite("#0060FF", 600);
    const engine::Sprite* small = MakeSprite("#FF6000", 100);
    TextureCache& cache = Cache();
    for (int frame = 0; frame < 200; ++frame) {
        for (const engine::Sprite* s : {large, small}) EXPECT_NE(cache.GetForSize(*s, false, 0.96f, true, s->pixelSize.x * 0.96f, s->pixelSize.y * 0.96f), nullptr);
        cache.EndFrame();
    }
    // The large shared picture went; the small one, cheap to keep, stayed; both copies stayed.
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(SizeOf(cache.GetForSize(*large, false, 0.96f, true, 576, 576)), std::make_pair(576, 576));
    // Asked for at another size, it is drawn again from its file.
    EXPECT_EQ(SizeOf(cache.Get(*large, false, 1.0f)), std::make_pair(600, 600));
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureCacheTest, KeptPixelsAreMadeWhenFirstAskedForAndAreTheTexturesOwn) {
    // A software target draws turned pictures from kept pixels; pictures copied upright only (most
    // of them, the large ones all) never need that second copy, so it is made on the first ask.
    const std::filesystem::path file = TempDir() / "round.svg";
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"60\" viewBox=\"0 0 90 60\">"
                           "<circle cx=\"40\" cy=\"30\" r=\"27\" fill=\"#E06020\" fill-opacity=\"0.6\"/>"
                           "<rect x=\"60\" y=\"5\" width=\"25\" height=\"50\" fill=\"#2080F0\"/></svg>";
    engine::Sprite sprite;
    sprite.file = file.string();
    sprite.pixelSize = {90, 60};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(target && renderer);
    {
        TextureCache cache(renderer);
        cache.SetExactSizes(true);
        cache.SetKeepPixels(true);
        SDL_Texture* shared = cache.Get(sprite, false, 1.0f);
        SDL_Texture* grey = cache.Get(sprite, true, 2.0f);
        cache.GetForSize(sprite, false, 0.7f, true, 63, 41);
        cache.EndFrame();
        SDL_Texture* exact = cache.GetForSize(sprite, false, 0.7f, true, 63, 41);
        ASSERT_TRUE(shared && grey && exact);
        ASSERT_NE(exact, cache.Get(sprite, false, 0.7f));
        EXPECT_EQ(cache.keptPixels(), 0u) << "nothing was drawn turned";
        for (SDL_Texture* t : {shared, grey, exact}) {
            // The texture's own pixels, copied unblended, then premultiplied as the kept ones are.
            const auto [w, h] = SizeOf(t);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_Rect dst{0, 0, w, h};
            SDL_RenderCopy(renderer, t, nullptr, &dst);
            SDL_RenderFlush(renderer);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(target, &dst, own, nullptr);
            engine::Premultiply(own);
            const TextureCache::Kept* kept = cache.PixelsOf(t);
            ASSERT_NE(kept, nullptr);
            ASSERT_EQ(kept->surface->w, w);
            ASSERT_EQ(kept->surface->h, h);
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    differing += static_cast<const Uint32*>(kept->surface->pixels)[y * kept->surface->pitch / 4 + x] !=
                                 static_cast<const Uint32*>(own->pixels)[y * own->pitch / 4 + x];
            EXPECT_EQ(differing, 0) << w << "x" << h;
            EXPECT_EQ(cache.PixelsOf(t), kept) << "made once";
            SDL_FreeSurface(own);
        }
        EXPECT_EQ(cache.keptPixels(), 3u);
        // They go with their textures.
        for (int i = 0; i < 200; ++i) cache.EndFrame();
        EXPECT_EQ(cache.keptPixels(), 2u) << "the unused exact copy went, and its pixels";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(TextureCacheTest, GreyCopiesAreSeparateAndRasterStepsFollowTheScale) {
    const engine::Sprite* s = MakeSprite("#3080FF", 64);
    TextureCache& cache = Cache();
    SDL_Texture* normal = cache.Get(*s, false, 1.0f);
    SDL_Texture* grey = cache.Get(*s, true, 1.0f);
    EXPECT_NE(normal, grey);
    EXPECT_EQ(cache.Get(*s, false, 1.1f), normal);
    EXPECT_EQ(SizeOf(cache.Get(*s, false, 2.0f)), std::make_pair(128, 128));
    EXPECT_EQ(SizeOf(cache.Get(*s, false, 3.0f)), std::make_pair(256, 256));
    EXPECT_EQ(SizeOf(cache.Get(*s, false, 0.2f)), std::make_pair(16, 16));
}

TEST_F(TextureCacheTest, PicturesOffScreenAreNeverLoaded) {
    const engine::Sprite* s = MakeSprite("#FF0000");
    engine::GameObject* parked = engine::GameObject::Create("parked");
    parked->transform()->SetPosition({5000, 5000, 0});
    parked->AddComponent<engine::SpriteRenderer>()->sprite = s;
    display_->DrawNow();
    EXPECT_EQ(Cache().size(), 0u);
    parked->transform()->SetPosition({0, 0, 0});
    display_->DrawNow();
    EXPECT_EQ(Cache().size(), 1u);
}

TEST_F(TextureCacheTest, ExactCopiesDrawTheSamePicture) {
    // A sprite drawn at 0.96 of its size: frame 1 scales the shared picture, frame 2 uses the copy.
    const engine::Sprite* s = MakeSprite("#20C040", 100);
    engine::GameObject* obj = engine::GameObject::Create("tower");
    obj->AddComponent<engine::SpriteRenderer>()->sprite = s;
    display_->DrawNow();
    int before = CountNonBackground(0, 0, kW, kH);
    display_->DrawNow();
    display_->DrawNow();
    int after = CountNonBackground(0, 0, kW, kH);
    EXPECT_NEAR(after, before, 2 * 96);  // at most a pixel row and column apart
    EXPECT_NEAR(after, 96 * 96, 2 * 96);
    EXPECT_TRUE(rendertest::Near(At(0, 0), {0x20 / 255.0f, 0xC0 / 255.0f, 0x40 / 255.0f}));
}

}  // namespace
