// Text pictures of one renderer, kept by text, size, colour and layout; entries not drawn for a
// while are dropped (money texts change all the time).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/TextRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;   ///< pixels
        uint64_t lastUsed = 0;       ///< frame it was last drawn
    };

    explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    /// The picture of a text in a style; an entry without texture when nothing can be drawn.
    const Entry& Get(const std::string& text, const TextStyle& style);
    /// Called once a frame: drops entries unused for `maxAge` frames.
    void EndFrame(uint64_t maxAge = 240);
    void Clear();
    /// Textures destroyed so far (a new texture may take a destroyed one's address).
    uint64_t destroyedCount() const { return destroyed_; }
    std::size_t size() const { return entries_.size(); }
    /// Texts drawn into pictures so far (cache misses).
    uint64_t rendered() const { return rendered_; }
    /// New pictures get textures whose pixels can be read (a software renderer drawing them itself).
    void SetReadable(bool readable) { readable_ = readable; }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t rendered_ = 0;
    uint64_t fontGeneration_ = 0;  ///< of the font library when the entries were drawn
    bool readable_ = false;
    uint64_t destroyed_ = 0;
};

}  // namespace engine
