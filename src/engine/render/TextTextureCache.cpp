// Keyed text textures with age-based eviction.
#include "engine/render/TextTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/UprightBlit.h"

namespace engine {
namespace {

// Builds the map key: the style's fields joined by ':' and closed by '|', then the text. Each
// colour channel is clamped and rounded to eight bits (0.5 becomes 128). Alpha is left out, so a
// fading text keeps one picture.
std::string Key(const std::string& text, const TextStyle& s) {
    auto c8 = [](Color c) {
        auto ch = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    };
    std::string k;
    k.reserve(text.size() + 48);
    // With no outline its colour counts as 0, so styles that differ only in an unused colour share
    // a picture.
    k += std::to_string(s.pixelSize) + ':' + std::to_string(c8(s.color)) + ':' + (s.bold ? 'b' : 'r') + ':' +
         std::to_string(s.outline) + ':' + std::to_string(s.outline ? c8(s.outlineColor) : 0u) + ':' +
         std::to_string(s.maxWidth) + ':' + std::to_string(static_cast<int>(s.align)) + ':' +
         std::to_string(std::lround(s.lineSpacing * 1000.0f)) + '|';
    k += text;
    return k;
}

}  // namespace

TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
    for (auto& [k, e] : entries_)
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
            ++destroyed_;
        }
    entries_.clear();
}

const TextTextureCache::Entry& TextTextureCache::Get(const std::string& text, const TextStyle& style) {
    // Pictures drawn for another language hint may hold other glyph forms of the same text.
    if (const uint64_t g = FontLibrary::Get().generation(); g != fontGeneration_) {
        Clear();
        fontGeneration_ = g;
    }
    std::string key = Key(text, style);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (SDL_Surface* s = TextRasterizer::Render(text, style)) {
            e.texture = MakeTexture(renderer_, s, readable_);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
        }
        // An entry is stored even when nothing could be drawn, so the same text is not tried again
        // on each call.
        ++rendered_;
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void TextTextureCache::EndFrame(uint64_t maxAge) {
    ++frame_;
    // The sweep runs every 60th frame, or at once from 4096 entries on. With a `maxAge` of 240, a
    // text goes 241 to 300 frames after its last use.
    if (frame_ % 60 != 0 && entries_.size() < 4096) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The size is read again for each entry: a full cache drops entries whatever their age
        // until 4095 are left, then age alone decides.
        if (frame_ - it->second.lastUsed > maxAge || entries_.size() >= 4096) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
                ++destroyed_;
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
