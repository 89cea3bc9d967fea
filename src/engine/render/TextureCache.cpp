// Loading with SDL_image (SVG rasterised at the wanted size), greyscale copies, generated textures.
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

SDL_Texture* ToTexture(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

bool EndsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [key, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    textures_.clear();
    if (white_) SDL_DestroyTexture(white_);
    if (dot_) SDL_DestroyTexture(dot_);
    white_ = dot_ = nullptr;
}

int TextureCache::ScaleBucket(float s) {
    if (!(s > 1.25f)) return 1;
    if (s <= 2.5f) return 2;
    return 4;
}

void TextureCache::MakeGreyscale(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            Uint32 l = (r * 299 + g * 587 + b * 114 + 500) / 1000;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(s);
}

SDL_Surface* TextureCache::LoadSurface(const Sprite& sprite, int bucket) {
    SDL_Surface* raw = nullptr;
    if (EndsWith(sprite.file, ".svg")) {
        if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
            int w = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.x * bucket)));
            int h = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.y * bucket)));
            raw = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        raw = IMG_Load(sprite.file.c_str());
    }
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, bool grey, float drawScale) {
    // PNG files are drawn at their own resolution whatever the scale.
    int bucket = EndsWith(sprite.file, ".svg") ? ScaleBucket(drawScale) : 1;
    auto key = std::make_tuple(sprite.file, bucket, grey);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Surface* s = LoadSurface(sprite, bucket);
    if (!s) {
        // Logged once: the failed entry stays in the cache as none.
        bool first = true;
        for (auto& [k, t] : textures_)
            if (std::get<0>(k) == sprite.file) first = false;
        if (first) Log::Error("cannot load the sprite " + sprite.file + ": " + IMG_GetError());
        textures_[key] = nullptr;
        return nullptr;
    }
    if (grey) MakeGreyscale(s);
    SDL_Texture* t = ToTexture(renderer_, s);
    SDL_FreeSurface(s);
    textures_[key] = t;
    return t;
}

SDL_Texture* TextureCache::White() {
    if (white_) return white_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    white_ = ToTexture(renderer_, s);
    SDL_FreeSurface(s);
    return white_;
}

SDL_Texture* TextureCache::Dot() {
    if (dot_) return dot_;
    const int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);  // solid disc, soft rim
            row[x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    dot_ = ToTexture(renderer_, s);
    SDL_FreeSurface(s);
    return dot_;
}

}  // namespace engine
