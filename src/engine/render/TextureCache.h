// Sprite pictures as textures of one renderer: loaded once per file and raster scale (SVG is drawn
// sharp at up to four times its size), with a greyscale copy made on demand for the grey material.
#pragma once

#include <map>
#include <string>
#include <tuple>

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
    /// A white pixel (plain coloured rectangles) and a soft round dot (particles without a sprite).
    SDL_Texture* White();
    SDL_Texture* Dot();
    void Clear();
    std::size_t size() const { return textures_.size(); }

    /// Raster scale used for a requested draw scale: 1, 2 or 4.
    static int ScaleBucket(float drawScale);
    /// Replaces every pixel by its luminance, alpha kept (ARGB8888 surfaces).
    static void MakeGreyscale(SDL_Surface* surface);

private:
    SDL_Surface* LoadSurface(const Sprite& sprite, int bucket);
    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, bool>, SDL_Texture*> textures_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
};

}  // namespace engine
