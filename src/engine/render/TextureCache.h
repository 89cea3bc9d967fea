// Sprite pictures as textures of one renderer: loaded once per file and raster scale (SVG is drawn
// sharp from a quarter to four times its size), with a greyscale copy made on demand for the grey
// material. For software renderers, a picture drawn upright at one size frame after frame also gets
// a copy of exactly that size, so it is copied without scaling (several times faster).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    /// Called once a frame: drops exact-size copies not drawn for a while, and the large shared
    /// pictures that are drawn only through such a copy.
    void EndFrame();
    /// A white pixel (plain coloured rectangles) and a soft round dot (particles without a sprite).
    SDL_Texture* White();
    SDL_Texture* Dot();
    void Clear();
    /// Textures destroyed so far (a new texture may take a destroyed one's address).
    uint64_t destroyedCount() const { return destroyed_; }
    std::size_t size() const { return textures_.size(); }

    /// Keep each texture's pixels in memory too, and make textures whose own pixels can be read (a
    /// software target draws turned and upright pictures itself).
    void SetKeepPixels(bool keep) { keepPixels_ = keep; }
    /// The pixels behind a texture of this cache (ARGB8888 premultiplied by alpha) and where they
    /// have colour.
    struct Kept {
        SDL_Surface* surface;
        ColourBounds colour;
    };
    /// What is kept of a texture's pixels; none when they are not kept. A picture whose texture
    /// holds readable pixels has them copied the first time they are asked for: most pictures are
    /// only ever copied upright (from the texture itself), and a second copy of each would double
    /// the memory they take.
    const Kept* PixelsOf(SDL_Texture* texture);
    /// Textures whose pixels are kept now.
    std::size_t keptPixels() const { return pixels_.size(); }
    /// Where a texture of this cache has pixels that show. An opaque picture at full alpha needs no
    /// blending (a plain copy gives the same pixels); a large, mostly clear one (the water's waves,
    /// the sky's clouds) is copied tile by tile, passing over the tiles that are clear throughout.
    struct Coverage {
        bool opaque = false;
        int tile = 0;                  ///< tile side in pixels; 0: no tile map
        int columns = 0, rows = 0;
        std::vector<uint8_t> shows;    ///< per tile, row by row: 1 where some pixel is not fully clear
        /// Per tile of kCoverageTile, row by row: 1 where every pixel is opaque (large pictures that
        /// are not opaque throughout, such as a map with soft edges; empty otherwise).
        std::vector<uint8_t> solid;
        int solidColumns = 0;
        /// Whether every pixel of [x0, x1) x [y0, y1) (inside the picture) is opaque.
        bool OpaqueOver(int x0, int y0, int x1, int y1) const;
    };
    static constexpr int kCoverageTile = 32;
    /// What is known of a texture's coverage; none for textures of other caches.
    const Coverage* CoverageOf(SDL_Texture* texture) const {
        auto it = coverage_.find(texture);
        return it == coverage_.end() ? nullptr : &it->second;
    }
    /// The coverage of ARGB8888 pixels (a tile map only where it pays: large and partly clear).
    static Coverage Measure(const SDL_Surface* surface);

    /// Raster scale used for a requested draw scale: 0.25, 0.5, 1, 2 or 4.
    static float ScaleBucket(float drawScale);
    /// Replaces every pixel by its luminance, alpha kept (ARGB8888 surfaces).
    static void MakeGreyscale(SDL_Surface* surface);

private:
    /// The picture's pixels at w x h: SVG drawn at that size, others scaled to it; an `exact` copy
    /// is stretched to exactly that size where SVG kept its proportions.
    SDL_Surface* LoadSurface(const Sprite& sprite, int w, int h, bool exact = false);
    SDL_Texture* Make(const Sprite& sprite, bool grey, int w, int h, bool exact = false);
    /// A texture of the surface, with its coverage noted.
    SDL_Texture* ToTexture(SDL_Surface* s);
    void Destroy(SDL_Texture* t);
    /// Keeps the pixels of a new texture when asked to, frees them otherwise.
    void KeepOrFree(SDL_Texture* t, SDL_Surface* s);
    SDL_Renderer* renderer_;
    /// (file, raster width, raster height, grey)
    using Key = std::tuple<std::string, int, int, bool>;
    struct Shared {
        SDL_Texture* texture;  ///< none for a picture that could not load (so it is logged once)
        uint64_t lastUsed;
    };
    std::map<Key, Shared> textures_;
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
    uint64_t destroyed_ = 0;
    std::map<SDL_Texture*, Kept> pixels_;
    std::unordered_set<SDL_Texture*> notYetKept_;  ///< textures of this cache whose pixels PixelsOf copies
    std::unordered_map<SDL_Texture*, Coverage> coverage_;
};

}  // namespace engine
