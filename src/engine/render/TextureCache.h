// Sprite pictures as textures of one renderer: loaded once per file and raster scale (SVG is drawn
// sharp from a quarter to four times its size), with a greyscale copy made on demand for the grey
// material. For software renderers, a picture drawn upright at one size frame after frame also gets
// a copy of exactly that size, so it is copied without scaling (several times faster).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/ColourBounds.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct Sprite;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The sprite's texture for drawing it `drawScale` times its pixel size; none when it cannot load
    /// (logged once per file).
    SDL_Texture* Get(const Sprite& sprite, bool grey, float drawScale = 1.0f);
    /// As Get, for a picture drawn upright `w` x `h` pixels: in exact-size mode, once that size was
    /// also drawn the frame before, a copy of exactly that size.
    SDL_Texture* GetForSize(const Sprite& sprite, bool grey, float drawScale, bool upright, float w, float h);
    /// Exact-size copies (software renderers).
    void SetExactSizes(bool on) { exactSizes_ = on; }
    /// Called once a frame: drops exact-size copies not drawn for a while.
    void EndFrame();
    /// A white pixel (plain coloured rectangles) and a soft round dot (particles without a sprite).
    SDL_Texture* White();
    SDL_Texture* Dot();
    void Clear();
    std::size_t size() const { return textures_.size(); }

    /// Keep each texture's pixels in memory too (the offscreen picture draws turned sprites itself).
    void SetKeepPixels(bool keep) { keepPixels_ = keep; }
    /// The pixels behind a texture of this cache (ARGB8888 premultiplied by alpha) and where they
    /// have colour.
    struct Kept {
        SDL_Surface* surface;
        ColourBounds colour;
    };
    /// What is kept of a texture's pixels; none when they are not kept.
    const Kept* PixelsOf(SDL_Texture* texture) const;

    /// Raster scale used for a requested draw scale: 0.25, 0.5, 1, 2 or 4.
    static float ScaleBucket(float drawScale);
    /// Replaces every pixel by its luminance, alpha kept (ARGB8888 surfaces).
    static void MakeGreyscale(SDL_Surface* surface);

private:
    SDL_Surface* LoadSurface(const Sprite& sprite, int w, int h);
    SDL_Texture* Make(const Sprite& sprite, bool grey, int w, int h);
    void Destroy(SDL_Texture* t);
    /// Keeps the pixels of a new texture when asked to, frees them otherwise.
    void KeepOrFree(SDL_Texture* t, SDL_Surface* s);
    SDL_Renderer* renderer_;
    /// (file, raster width, raster height, grey)
    using Key = std::tuple<std::string, int, int, bool>;
    std::map<Key, SDL_Texture*> textures_;
    struct Exact {
        SDL_Texture* texture;
        uint64_t lastUsed;
    };
    std::map<Key, Exact> exact_;
    std::map<Key, uint64_t> sizeSeen_;  ///< sizes asked for, with the frame they were last asked
    bool exactSizes_ = false;
    uint64_t frame_ = 0;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    bool keepPixels_ = false;
    std::map<SDL_Texture*, Kept> pixels_;
};

}  // namespace engine
