// Loading with SDL_image (SVG rasterised at the wanted size), greyscale copies, generated textures.
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/ImageLibrary.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/UprightBlit.h"

namespace engine {
namespace {


// Only `s` is lowered, so `suffix` must be given in lower case: "A.SVG" ends with ".svg".
bool EndsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

TextureCache::~TextureCache() { Clear(); }

// The surface stays the caller's, to free or to hand to KeepOrFree. Coverage is noted here, so
// each texture this cache makes has an entry until Destroy removes it.
SDL_Texture* TextureCache::ToTexture(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = MakeTexture(renderer_, s, keepPixels_);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    coverage_[t] = Measure(s);
    return t;
}

TextureCache::Coverage TextureCache::Measure(const SDL_Surface* s) {
    Coverage c;
    // The default coverage claims nothing: not opaque and no tile maps, so such a picture is
    // blended whole.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w < 1 || s->h < 1) return c;
    const int n = kCoverageTile;
    // Rounded up, so a partial tile at the right or bottom edge counts: 100 pixels give (100 + 31)
    // / 32 = 4 columns, the last one 4 pixels wide.
    const int columns = (s->w + n - 1) / n, rows = (s->h + n - 1) / n;
    // `shows` starts at 0 and is or-ed, so one visible pixel sets a tile; `solid` starts at 1 and
    // is and-ed, so one pixel below full alpha clears it.
    std::vector<uint8_t> shows(static_cast<std::size_t>(columns) * rows, 0), solid(shows.size(), 1);
    Uint32 all = 0xFF000000u;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        uint8_t* tiles = &shows[static_cast<std::size_t>(y / n) * columns];
        uint8_t* full = &solid[static_cast<std::size_t>(y / n) * columns];
        for (int x = 0; x < s->w; ++x) {
            all &= row[x];
            tiles[x / n] |= (row[x] >> 24) != 0;
            full[x / n] &= (row[x] >> 24) == 0xFF;
        }
    }
    // `all` is the and of all pixels, so its top byte is still 0xFF only if each alpha was 255.
    c.opaque = (all & 0xFF000000u) == 0xFF000000u;
    // The solid map is kept from 64 tiles on (256 x 256 pixels is 8 x 8), and only if at least one
    // tile is solid.
    if (!c.opaque && columns * rows >= 64 && std::find(solid.begin(), solid.end(), 1) != solid.end()) {
        c.solid = std::move(solid);
        c.solidColumns = columns;
    }
    // Small pictures are copied whole; so are pictures with no clear tile to pass over.
    const bool clearTile = std::find(shows.begin(), shows.end(), 0) != shows.end();
    if (!c.opaque && clearTile && columns * rows >= 64) {
        c.tile = n;
        c.columns = columns;
        c.rows = rows;
        c.shows = std::move(shows);
    }
    return c;
}

// Answers from whole tiles, so false can also mean "not known": a clear pixel outside the
// rectangle but in a tile it touches is enough. The ends are exclusive, hence the - 1: x from 30
// to 64 touches columns 0 and 1.
bool TextureCache::Coverage::OpaqueOver(int x0, int y0, int x1, int y1) const {
    if (opaque) return true;
    if (solid.empty() || x0 < 0 || y0 < 0 || x1 <= x0 || y1 <= y0) return false;
    const int n = kCoverageTile, rowsOfTiles = static_cast<int>(solid.size()) / solidColumns;
    if ((x1 - 1) / n >= solidColumns || (y1 - 1) / n >= rowsOfTiles) return false;
    for (int ty = y0 / n; ty <= (y1 - 1) / n; ++ty)
        for (int tx = x0 / n; tx <= (x1 - 1) / n; ++tx)
            if (!solid[static_cast<std::size_t>(ty) * solidColumns + tx]) return false;
    return true;
}

// Removes all that is filed under the texture's address before destroying it; otherwise a new
// texture at the same address would inherit old coverage or pixels. The entry in textures_ or
// exact_ is left for the caller to erase.
void TextureCache::Destroy(SDL_Texture* t) {
    if (!t) return;
    notYetKept_.erase(t);
    ++destroyed_;
    coverage_.erase(t);
    if (auto it = pixels_.find(t); it != pixels_.end()) {
        SDL_FreeSurface(it->second.surface);
        pixels_.erase(it);
    }
    SDL_DestroyTexture(t);
}

void TextureCache::Clear() {
    for (auto& [key, shared] : textures_) Destroy(shared.texture);
    textures_.clear();
    for (auto& [key, e] : exact_) Destroy(e.texture);
    exact_.clear();
    sizeSeen_.clear();
    // The kept pixels of the white and dot textures are still here. With the map emptied first,
    // the Destroy calls below find no surface to free a second time.
    for (auto& [tex, kept] : pixels_) SDL_FreeSurface(kept.surface);
    pixels_.clear();
    notYetKept_.clear();
    Destroy(white_);
    Destroy(dot_);
    white_ = dot_ = nullptr;
}

float TextureCache::ScaleBucket(float s) {
    // Written as a negated test so that NaN ends here too. The limits keep enlargement of a raster
    // small up to a scale of 5: 1.25 still uses the 1x picture, 1.3 already takes the 2x one.
    if (!(s > 0.3f)) return 0.25f;
    if (s <= 0.6f) return 0.5f;
    if (s <= 1.25f) return 1.0f;
    if (s <= 2.5f) return 2.0f;
    return 4.0f;
}

void TextureCache::MakeGreyscale(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and
            // pure red becomes 76.
            Uint32 l = (r * 299 + g * 587 + b * 114 + 500) / 1000;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(s);
}

// SVG is drawn at the asked size; other pictures load at their own size and are scaled when asked.
SDL_Surface* TextureCache::LoadSurface(const Sprite& sprite, int w, int h, bool exact) {
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img) return nullptr;  // why is logged
    SDL_Surface* raw = nullptr;
    bool svg = EndsWith(sprite.file, ".svg");
    if (svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
            // The loader does not close the stream, so it is closed here whether or not loading
            // worked.
            raw = img->LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        raw = img->Load(sprite.file.c_str());
    }
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // SVG keeps its proportions when drawn at a size: a copy of exactly the drawn size is stretched
    // the rest of the way once, not on every frame it is drawn.
    if (s && (s->w != w || s->h != h) && w > 0 && h > 0 && (!svg || exact)) {
        // Get passes 0 x 0 for pictures other than SVG, which skips this step and leaves them at
        // their own size.
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled && SDL_SoftStretchLinear(s, nullptr, scaled, nullptr) == 0) {
            SDL_FreeSurface(s);
            s = scaled;
        } else if (scaled) {
            // When stretching fails, the picture is returned at the size it was loaded.
            SDL_FreeSurface(scaled);
        }
    }
    return s;
}

SDL_Texture* TextureCache::Make(const Sprite& sprite, bool grey, int w, int h, bool exact) {
    SDL_Surface* s = LoadSurface(sprite, w, h, exact);
    if (!s) {
        // Logged once per file: failed entries stay in the cache as none.
        bool first = true;
        // Get stores its entry only after Make returns, so the first failure finds none for this
        // file and is logged; later tries at another size or in grey find it and stay quiet.
        for (auto& [k, shared] : textures_)
            if (std::get<0>(k) == sprite.file) first = false;
        if (first) Log::Error("cannot load the sprite " + sprite.file + ": " + IMG_GetError());
        return nullptr;
    }
    // Must come before ToTexture, which copies the pixels, and before any premultiplying, as the
    // luminance is taken from the plain colours.
    if (grey) MakeGreyscale(s);
    SDL_Texture* t = ToTexture(s);
    TexturePixels own;
    // If the texture's own pixels can be read, the surface is not needed: the texture is noted for
    // PixelsOf, which copies from it on demand. Otherwise KeepOrFree decides about the surface
    // now.
    if (t && keepPixels_ && ReadTexturePixels(t, own)) {
        notYetKept_.insert(t);
        SDL_FreeSurface(s);
    } else {
        KeepOrFree(t, s);
    }
    return t;
}

void TextureCache::KeepOrFree(SDL_Texture* t, SDL_Surface* s) {
    if (t && keepPixels_) {
        // Changes the surface in place, so the texture must have been made from it already. From
        // here pixels_ owns the surface, until Destroy or Clear frees it.
        Premultiply(s);
        pixels_[t] = {s, ColourBounds(s)};
    } else {
        SDL_FreeSurface(s);
    }
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, bool grey, float drawScale) {
    // Pictures other than SVG are drawn from their own pixels whatever the scale.
    bool svg = EndsWith(sprite.file, ".svg");
    float bucket = svg ? ScaleBucket(drawScale) : 1.0f;
    // An SVG of 40 x 40 drawn at 0.55 falls in the 0.5 bucket and is rastered at 20 x 20. Other
    // pictures get 0 x 0 in the key, so they have one entry per file and grey flag.
    int w = svg ? std::max(1, static_cast<int>(std::lround(sprite.pixelSize.x * bucket))) : 0;
    int h = svg ? std::max(1, static_cast<int>(std::lround(sprite.pixelSize.y * bucket))) : 0;
    Key key{sprite.file, w, h, grey};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* t = Make(sprite, grey, w, h);
    // A failed load is stored as null and returned by later calls without touching the file, until
    // Clear.
    textures_[key] = {t, frame_};
    return t;
}

SDL_Texture* TextureCache::GetForSize(const Sprite& sprite, bool grey, float drawScale, bool upright, float fw, float fh) {
    const int w = static_cast<int>(std::lround(fw)), h = static_cast<int>(std::lround(fh));
    // The product is taken in 64 bits because two large int sides could overflow. Sizes that are
    // empty or above 4096 x 4096 pixels use the shared picture.
    if (!exactSizes_ || !upright || w < 1 || h < 1 || static_cast<int64_t>(w) * h > 4096 * 4096)
        return Get(sprite, grey, drawScale);
    Key key{sprite.file, w, h, grey};
    if (auto it = exact_.find(key); it != exact_.end()) {
        // A hit on an existing copy does not go through Get, so the shared picture's lastUsed
        // stands still; that is how EndFrame tells it is no longer drawn itself.
        it->second.lastUsed = frame_;
        return it->second.texture ? it->second.texture : Get(sprite, grey, drawScale);
    }
    // A size drawn in the frame before too is worth its own copy; a size that changes every frame
    // (a scale animation) is not.
    auto seen = sizeSeen_.find(key);
    // True only if the size was last asked for in exactly the previous frame. Asked for in frame
    // 10, it is not steady for a second call in frame 10, is steady in 11, and starts over in 13.
    bool steady = seen != sizeSeen_.end() && seen->second + 1 >= frame_ && seen->second < frame_;
    // Must follow the test above: `seen` points at this same value, and writing first would make
    // every size look unsteady.
    sizeSeen_[key] = frame_;
    SDL_Texture* base = Get(sprite, grey, drawScale);
    if (!steady || !base) return base;
    SDL_Texture* t = Make(sprite, grey, w, h, true);
    exact_[key] = {t, frame_};
    return t ? t : base;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    // Sizes from the last two frames stay, so a sweep never forgets one that GetForSize could
    // still find steady.
    for (auto it = sizeSeen_.begin(); it != sizeSeen_.end();)
        it = it->second + 2 < frame_ ? sizeSeen_.erase(it) : std::next(it);
    for (auto it = exact_.begin(); it != exact_.end();) {
        if (it->second.lastUsed + 120 < frame_) {
            Destroy(it->second.texture);
            it = exact_.erase(it);
        } else {
            ++it;
        }
    }
    // A large picture drawn through its exact-size copy alone need not be kept twice (a city's
    // backgrounds are some 8 MB each); it is drawn again from its file if it is asked for.
    bool freedLarge = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const auto& [file, w, h, grey] = it->first;
        const bool large = static_cast<int64_t>(w) * h >= 512 * 512;
        bool copied = false;
        if (large && it->second.texture && it->second.lastUsed + 120 < frame_)
            for (auto e = exact_.lower_bound({file, 0, 0, false}); e != exact_.end() && std::get<0>(e->first) == file; ++e)
                copied = copied || (std::get<3>(e->first) == grey && e->second.texture);
        if (copied) {
            Destroy(it->second.texture);
            it = textures_.erase(it);
            freedLarge = true;
        } else {
            ++it;
        }
    }
#ifdef __GLIBC__
    // Pictures this large sit in the middle of the heap: give their pages back to the system.
    if (freedLarge) malloc_trim(0);
#endif
}

const TextureCache::Kept* TextureCache::PixelsOf(SDL_Texture* texture) {
    if (auto it = pixels_.find(texture); it != pixels_.end()) return &it->second;
    TexturePixels own;
    // Erasing returns 0 for a texture that is not waiting to be copied, such as one from another
    // cache. It also takes the texture off the list, so its pixels are copied at most once.
    if (notYetKept_.erase(texture) == 0 || !ReadTexturePixels(texture, own)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, own.w, own.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Copied row by row because the two pitches may differ.
    for (int y = 0; y < own.h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, own.pixels + y * own.pitch, static_cast<std::size_t>(own.w) * 4);
    Premultiply(s);
    // Map nodes do not move, so the pointer stays good while other textures are added, until this
    // one is destroyed or the cache is cleared.
    return &(pixels_[texture] = {s, ColourBounds(s)});
}

SDL_Texture* TextureCache::White() {
    if (white_) return white_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    white_ = ToTexture(s);
    KeepOrFree(white_, s);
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
            // Pixel centres are mapped to -1..1 across the picture: x = 0 gives -0.96875, x = 31
            // gives 0.96875.
            float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Full alpha up to a distance of 0.75, then falling evenly to 0 at the edge: 0.875
            // gives 0.5, stored as 127.
            float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);  // solid disc, soft rim
            // Clear pixels are white as well, so linear scaling does not mix a dark colour into
            // the rim.
            row[x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    dot_ = ToTexture(s);
    KeepOrFree(dot_, s);
    return dot_;
}

}  // namespace engine
