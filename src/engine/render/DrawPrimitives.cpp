// Quads go through SDL_RenderCopy(Ex) when they are rectangles (fast in the software renderer) and
// through SDL_RenderGeometry when sheared.
#include "engine/render/DrawPrimitives.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TextureCache.h"
#include "engine/render/UprightBlit.h"

namespace engine::draw {
namespace {

// Draws textured quads and triangle lists, with the colour and visibility helpers they share.
// TexturedQuad maps a local rectangle to the screen, drops it when it is off screen or too thin,
// and then takes one of three routes: a plain SDL copy when upright, a direct blit into the target
// surface when the texture's pixels are at hand, or two SDL triangles. Particles are collected by
// AppendParticle into lists that Triangles can draw in one call. Tint and blend mode stay set on a
// texture between draws, so both drawing functions set them afresh.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

/// FNV-1a over the bytes of each value: what a drawing draws with.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> Digest& Add(const T& v) {
        Bytes(&v, sizeof v);
        return *this;
    }
};

/// Notes a drawing of a recording pass: `box` (target pixels) cut to the current clip.
void Note(const RenderContext& ctx, BlitClip box, Digest d, bool clipInvariant) {
    d.Add(ctx.clip.x0).Add(ctx.clip.y0).Add(ctx.clip.x1).Add(ctx.clip.y1);
    ctx.record->push_back({Intersect(box, ctx.clip), d.h, clipInvariant});
}

/// The pixels around a float box of viewport pixels, with a pixel to spare for rasterising.
BlitClip Around(const RenderContext& ctx, float minX, float minY, float maxX, float maxY) {
    auto lo = [](float v) { return static_cast<int>(std::max(-1e6f, std::floor(v))) - 2; };
    auto hi = [](float v) { return static_cast<int>(std::min(1e6f, std::ceil(v))) + 2; };
    return {lo(minX) + ctx.offsetX, lo(minY) + ctx.offsetY, hi(maxX) + ctx.offsetX, hi(maxY) + ctx.offsetY};
}

/// Calls `copy(from, to)` for an unscaled copy of the texture at `dst` (whole pixels), tile row by
/// tile row, once for each run of showing tiles on screen.
template <class Copy>
void ForShownTiles(const RenderContext& ctx, const TextureCache::Coverage& c, const SDL_FRect& dst, Copy&& copy) {
    const int n = c.tile;
    const int tw = static_cast<int>(dst.w), th = static_cast<int>(dst.h);
    const int firstRow = std::max(0, static_cast<int>(std::floor(-dst.y / n)));
    const int lastRow = std::min(c.rows - 1, static_cast<int>(std::floor((static_cast<float>(ctx.height) - dst.y) / n)));
    const int firstColumn = std::max(0, static_cast<int>(std::floor(-dst.x / n)));
    const int lastColumn = std::min(c.columns - 1, static_cast<int>(std::floor((static_cast<float>(ctx.width) - dst.x) / n)));
    for (int r = firstRow; r <= lastRow; ++r) {
        const uint8_t* shows = &c.shows[static_cast<std::size_t>(r) * c.columns];
        for (int col = firstColumn; col <= lastColumn;) {
            if (!shows[col]) {
                ++col;
                continue;
            }
            int end = col;
            while (end <= lastColumn && shows[end]) ++end;
            const int x = col * n, y = r * n;
            SDL_Rect from{x, y, std::min(end * n, tw) - x, std::min(y + n, th) - y};
            SDL_FRect to{dst.x + static_cast<float>(x), dst.y + static_cast<float>(y), static_cast<float>(from.w), static_cast<float>(from.h)};
            copy(from, to);
            col = end;
        }
    }
}

/// Draws an upright copy into the software target itself when SDL would copy it unscaled: the same
/// pixels, many at a time. False when it is left to the renderer.
bool DirectCopy(const RenderContext& ctx, const TexturePixels& pixels, const SDL_Rect& from, const SDL_FRect& to, Uint8 r, Uint8 g,
                Uint8 b, Uint8 a, const TextureCache::Coverage* coverage) {
    UprightCopy copy;
    if (!PlaceUpright(pixels.w, pixels.h, from.x, from.y, from.w, from.h, to.x, to.y, to.w, to.h, ctx.width, ctx.height, ctx.offsetX,
                      ctx.offsetY, copy))
        return false;
    const BlitClip cut = Intersect(ctx.clip, ctx.dirty);
    if (ctx.record) {
        // Where the copy lands is exact; clipping it further changes none of its pixels.
        Note(ctx, {copy.x, copy.y, copy.x + copy.w, copy.y + copy.h},
             Digest{}.Add(pixels.pixels).Add(copy).Add(r).Add(g).Add(b).Add(a), true);
        return true;
    }
    SDL_RenderFlush(ctx.renderer);  // what was queued before lands first
    if (ctx.backgroundPending) {
        // An opaque picture over all of the pass (the map at rest) hides the background entirely.
        const BlitClip& v = ctx.dirty;
        const bool whole = cut.x0 == v.x0 && cut.y0 == v.y0 && cut.x1 == v.x1 && cut.y1 == v.y1;
        const bool covers = whole && (r & g & b & a) == 255 && coverage && copy.x <= v.x0 && copy.y <= v.y0 && copy.x + copy.w >= v.x1 &&
                            copy.y + copy.h >= v.y1 &&
                            coverage->OpaqueOver(copy.srcX + v.x0 - copy.x, copy.srcY + v.y0 - copy.y, copy.srcX + v.x1 - copy.x,
                                                 copy.srcY + v.y1 - copy.y);
        if (covers) ctx.backgroundPending = false;
        else SettleBackground(ctx);
    }
    BlitUpright(ctx.target, cut, pixels, copy, r, g, b, a, coverage && coverage->opaque);
    return true;
}

}  // namespace

void SettleBackground(const RenderContext& ctx) {
    if (!ctx.backgroundPending || ctx.record) return;
    ctx.backgroundPending = false;
    if (!ctx.target) return;
    SDL_RenderFlush(ctx.renderer);  // the letterbox clear lands first
    SDL_Surface* t = ctx.target;
    const BlitClip area = Intersect(Intersect(ctx.dirty, {ctx.offsetX, ctx.offsetY, ctx.offsetX + ctx.width, ctx.offsetY + ctx.height}),
                                    {0, 0, t->w, t->h});
    const int x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
    if (x0 >= x1 || y0 >= y1) return;
    SDL_LockSurface(t);
    // Plain stores (the pictures drawn next read these pixels back from the cache): the first row,
    // then copies of it.
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(t->pixels) + static_cast<std::ptrdiff_t>(y) * t->pitch) + x0; };
    std::fill(row(y0), row(y0) + (x1 - x0), ctx.backgroundPixel);
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(row(y), row(y0), static_cast<std::size_t>(x1 - x0) * 4);
    SDL_UnlockSurface(t);
}

BlitClip Intersect(const BlitClip& a, const BlitClip& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool SetRendererClip(const RenderContext& ctx, const BlitClip& clip) {
    const BlitClip c = Intersect(clip, ctx.dirty);
    if (c.x0 >= c.x1 || c.y0 >= c.y1) return false;
    if (c.x0 == ctx.offsetX && c.y0 == ctx.offsetY && c.x1 == ctx.offsetX + ctx.width && c.y1 == ctx.offsetY + ctx.height) {
        SDL_RenderSetClipRect(ctx.renderer, nullptr);
    } else {
        SDL_Rect r{c.x0 - ctx.offsetX, c.y0 - ctx.offsetY, c.x1 - c.x0, c.y1 - c.y0};
        SDL_RenderSetClipRect(ctx.renderer, &r);
    }
    return true;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Grey(Color c) {
    // The weights add up to 1, so white stays 1, while pure green becomes 0.587.
    float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
    return {l, l, l, c.a};
}

Color ApplyMaterial(Color c, const Material* m) {
    if (!m) return c;
    // The tint goes in before the grey, so it changes the brightness but leaves no hue when the
    // material is grey.
    c = Multiply(c, m->color);
    return m->grey ? Grey(c) : c;
}

// Writes w and h even when the answer is false; they are then only the extents of the mapped edges
// along x and y.
bool UprightSize(const Affine2D& m, const Rect& local, float& w, float& h) {
    Vector2 ex = m.ApplyVector({local.width, 0.0f});
    Vector2 ey = m.ApplyVector({0.0f, local.height});
    w = std::abs(ex.x);
    h = std::abs(ey.y);
    // The tilt allowed is relative to the size: an edge 200 pixels wide may drift by 0.2 pixels.
    // Local up must map to a smaller screen y, hence ey.y < 0.
    return std::abs(ex.y) <= 1e-3f * w && std::abs(ey.x) <= 1e-3f * h && ex.x > 0.0f && ey.y < 0.0f;
}

bool QuadVisible(const RenderContext& ctx, const Affine2D& m, const Rect& local) {
    const Affine2D::Box box = m.BoxOf(local);
    if (Visible(ctx, box.minX, box.minY, box.maxX, box.maxY)) return true;
    if (ctx.stats) ++ctx.stats->culled;
    return false;
}

bool Visible(const RenderContext& ctx, float minX, float minY, float maxX, float maxY) {
    // The comparisons include the edges: a box that ends exactly at 0 is still drawn.
    return maxX >= 0.0f && maxY >= 0.0f && minX <= static_cast<float>(ctx.width) && minY <= static_cast<float>(ctx.height);
}

bool TexturedQuad(const RenderContext& ctx, SDL_Texture* texture, const float* src, const Affine2D& m, const Rect& local,
                  Color color, bool additive) {
    if (!texture || color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) return false;
    Vector2 p0 = m.Apply({local.x, local.y});
    Vector2 ex = m.ApplyVector({local.width, 0.0f});   // along the rectangle's width
    Vector2 ey = m.ApplyVector({0.0f, local.height});  // along its height, upwards in local space
    Vector2 corners[4] = {p0, p0 + ex, p0 + ex + ey, p0 + ey};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
    }
    if (!Visible(ctx, minX, minY, maxX, maxY)) {
        if (ctx.stats) ++ctx.stats->culled;
        return false;
    }
    float w = ex.Magnitude(), h = ey.Magnitude();
    if (w < 0.05f || h < 0.05f) return false;

    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    const TextureCache::Coverage* coverage = ctx.textures ? ctx.textures->CoverageOf(texture) : nullptr;
    // An opaque picture at full alpha blends to exactly its own pixels: copy it instead.
    const bool copy = !additive && Channel(color.a) == 255 && coverage && coverage->opaque;
    SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect srcRect{0, 0, tw, th};
    SDL_FRect srcF{0.0f, 0.0f, static_cast<float>(tw), static_cast<float>(th)};
    if (src) {
        srcF = {src[0], src[1], src[2], src[3]};
        srcRect = {static_cast<int>(std::floor(src[0])), static_cast<int>(std::floor(src[1])),
                   std::max(1, static_cast<int>(std::lround(src[2]))), std::max(1, static_cast<int>(std::lround(src[3])))};
    }

    // The texture's rows run down: its "down" is the local rectangle's -y. Upright, unflipped quads
    // are plain copies; anything turned, flipped or sheared is two textured triangles (the software
    // renderer rotates a copy through a temporary surface, which costs far more).
    Vector2 down = -ey;
    bool upright = std::abs(ex.y) <= 1e-3f * w && std::abs(down.x) <= 1e-3f * h && ex.x > 0.0f && down.y > 0.0f;
    if (upright) {
        SDL_FRect dst{p0.x + ey.x, p0.y + ey.y, w, h};
        // A whole picture at its own size lands on whole pixels: the copy then needs no scaling.
        const bool whole = !src && std::abs(w - static_cast<float>(tw)) < 1.01f && std::abs(h - static_cast<float>(th)) < 1.01f;
        if (whole) dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(tw), static_cast<float>(th)};
        // Unscaled, a clear tile leaves what is below untouched, whatever the blend: copy only the
        // runs of tiles that show, and only those on screen.
        const bool tiles = whole && coverage && coverage->tile > 0;
        // Unscaled copies onto a software target are drawn here; scaled ones and additive ones by
        // the renderer.
        TexturePixels pixels;
        if (ctx.target && !additive && ReadTexturePixels(texture, pixels)) {
            const Uint8 r = Channel(color.r), g = Channel(color.g), b = Channel(color.b), a = Channel(color.a);
            if (tiles) {
                ForShownTiles(ctx, *coverage, dst, [&](const SDL_Rect& from, const SDL_FRect& to) {
                    DirectCopy(ctx, pixels, from, to, r, g, b, a, coverage);
                });
                return true;
            }
            if (DirectCopy(ctx, pixels, srcRect, dst, r, g, b, a, coverage)) return true;
        }
        if (ctx.record) {
            // The renderer's copy lands inside its whole-pixel rectangle; scaled, a smaller clip
            // changes how it samples, so it is then redrawn whole.
            const int x = static_cast<int>(dst.x) + ctx.offsetX, y = static_cast<int>(dst.y) + ctx.offsetY;
            const bool unscaled = tiles || (static_cast<int>(dst.w) == srcRect.w && static_cast<int>(dst.h) == srcRect.h);
            Note(ctx, {x, y, x + static_cast<int>(dst.w), y + static_cast<int>(dst.h)},
                 Digest{}.Add(texture).Add(srcRect).Add(dst).Add(color).Add(additive), unscaled);
            return true;
        }
        SettleBackground(ctx);
        if (tiles) {
            ForShownTiles(ctx, *coverage, dst, [&](const SDL_Rect& from, const SDL_FRect& to) { SDL_RenderCopyF(ctx.renderer, texture, &from, &to); });
            return true;
        }
        SDL_RenderCopyF(ctx.renderer, texture, &srcRect, &dst);
        return true;
    }
    const TextureCache::Kept* kept = ctx.target && ctx.textures ? ctx.textures->PixelsOf(texture) : nullptr;
    if (ctx.record) {
        // Our turned blit finds its rows inside its own clip and only then cuts them to the pass.
        Note(ctx, Around(ctx, minX, minY, maxX, maxY),
             Digest{}.Add(texture).Add(srcF).Add(p0).Add(ex).Add(ey).Add(color).Add(additive), kept != nullptr);
        return true;
    }
    SettleBackground(ctx);
    if (kept) {
        SDL_RenderFlush(ctx.renderer);  // what was queued before lands first
        Vector2 off{static_cast<float>(ctx.offsetX), static_cast<float>(ctx.offsetY)};
        const BlitClip cut = Intersect(ctx.clip, ctx.dirty);
        BlitAffine(ctx.target, ctx.clip, kept->surface, &srcF.x, p0 + off, ex, ey, color, additive, &kept->colour, &cut);
        return true;
    }
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    float u0 = srcF.x / tw, u1 = (srcF.x + srcF.w) / tw, v0 = srcF.y / th, v1 = (srcF.y + srcF.h) / th;
    // corners: bottom-left, bottom-right, top-right, top-left (local); texture v grows downwards
    SDL_Vertex v[4] = {{{corners[0].x, corners[0].y}, c, {u0, v1}},
                       {{corners[1].x, corners[1].y}, c, {u1, v1}},
                       {{corners[2].x, corners[2].y}, c, {u1, v0}},
                       {{corners[3].x, corners[3].y}, c, {u0, v0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(ctx.renderer, texture, v, 4, idx, 6);
    return true;
}

void AppendParticle(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, Vector2 c, float half, float degrees,
                    const SDL_Color& col, float aspect) {
    // At 90 degrees ax becomes (0, -half * aspect), so the picture's right side points up the
    // screen, a counterclockwise turn.
    const float r = -degrees * math::Deg2Rad;  // screen y runs down
    const Vector2 ax{std::cos(r) * half * aspect, std::sin(r) * half * aspect}, ay{-std::sin(r) * half, std::cos(r) * half};
    // Read before the corners are appended, so the indices point at this particle's own four: the
    // second one in a list uses 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{c.x - ax.x - ay.x, c.y - ax.y - ay.y}, col, {0, 0}});
    vertices.push_back({{c.x + ax.x - ay.x, c.y + ax.y - ay.y}, col, {1, 0}});
    vertices.push_back({{c.x + ax.x + ay.x, c.y + ax.y + ay.y}, col, {1, 1}});
    vertices.push_back({{c.x - ax.x + ay.x, c.y - ax.y + ay.y}, col, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Triangles(const RenderContext& ctx, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
               const std::vector<int>& indices, bool additive) {
    if (vertices.empty() || indices.empty()) return;
    if (ctx.record) {
        float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
        for (const SDL_Vertex& v : vertices) {
            minX = std::min(minX, v.position.x); maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y); maxY = std::max(maxY, v.position.y);
        }
        Digest d;
        d.Add(texture).Add(additive);
        d.Bytes(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
        d.Bytes(indices.data(), indices.size() * sizeof(int));
        Note(ctx, Around(ctx, minX, minY, maxX, maxY), d, false);  // the renderer's triangles: redrawn whole
        return;
    }
    SettleBackground(ctx);
    SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(ctx.renderer, mode);
    }
    SDL_RenderGeometry(ctx.renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine::draw
