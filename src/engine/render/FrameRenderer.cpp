// World pass: collect the drawn components of the active hierarchy with their placement, sort them,
// and draw each kind; then the root canvases.
#include "engine/render/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripGeometry.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextTextureCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/CanvasWalker.h"

namespace engine {

// Draws a frame by flattening the active object tree into items with world placements, sorting
// small keys for them by layer and order, and running each kind's draw function, with the root
// canvases painted last. When incremental drawing is on and there is a target surface, the same
// pass runs first in recording mode, and its DrawOps are compared with the last frame's. The pass
// then runs again for each changed rectangle, or once for the whole viewport. A draw function may
// thus run several times a frame and has to ask for the same drawings each time. The ops, sizes
// and counters kept at the end describe what the target's pixels hold.
enum class Kind { Sprite, Text, Line, Trail, Particles, Mesh };

// The component is borrowed and stays valid only for the frame; the list is refilled in every
// Draw. It is a Renderer of the given kind or, for a mesh without one, the MeshFilter itself.
struct WorldItem {
    Component* component;
    Kind kind;
    Affine2D world;  ///< object space to world space
    int layer;
    int order;
};

// Drawing order: layer, then order, then the walk's (so equal keys keep the hierarchy's order).
struct WorldItemKey {
    int layer;
    int order;
    std::uint32_t index;  ///< into the walk's items
};

namespace {

using Item = WorldItem;

// Clamped first, as tints may leave 0..1 and the cast would wrap. 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The scene is flat: only x and y of position and scale and the turn about z take part.
Affine2D LocalPlacement(const Transform& t) {
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    return Affine2D::TRS({p.x, p.y}, t.localEulerZ(), {s.x, s.y});
}

// Whether the drawing functions below would return at once, drawing and counting nothing: such
// components (empty particle systems, most of them) are left out of the sort and the passes.
bool DrawsNothing(Kind kind, const Component* c) {
    // These tests mirror the early returns of the draw functions and have to change with them. A
    // mesh is let through, since DrawMesh looks up its filter itself.
    switch (kind) {
        case Kind::Sprite: return !static_cast<const SpriteRenderer*>(c)->sprite;
        case Kind::Text: return static_cast<const TextMesh*>(c)->text.empty();
        case Kind::Line: return static_cast<const LineRenderer*>(c)->positions.size() < 2;
        case Kind::Trail: return static_cast<const TrailRenderer*>(c)->points().empty();
        case Kind::Particles: return static_cast<const ParticleSystem*>(c)->particles().empty();
        case Kind::Mesh: return false;
    }
    return false;
}

void CollectOwn(GameObject& obj, const Affine2D& m, std::vector<Item>& items) {
    const auto& components = obj.components();
    bool meshRenderer = false;
    MeshFilter* filter = nullptr;
    for (const auto& c : components) {
        Kind kind;
        // The role tells the concrete type, which makes the static casts here and in the draw
        // functions valid without a dynamic cast.
        switch (c->drawRole()) {
            case DrawRole::MeshFilter: filter = static_cast<MeshFilter*>(c.get()); continue;
            case DrawRole::Sprite: kind = Kind::Sprite; break;
            case DrawRole::Text: kind = Kind::Text; break;
            case DrawRole::Line: kind = Kind::Line; break;
            case DrawRole::Trail: kind = Kind::Trail; break;
            case DrawRole::Particles: kind = Kind::Particles; break;
            // Noted before the enabled test: a disabled mesh renderer hides the mesh instead of
            // handing it to the default-layer case below.
            case DrawRole::Mesh: kind = Kind::Mesh; meshRenderer = true; break;
            default: continue;
        }
        auto* r = static_cast<Renderer*>(c.get());
        if (!r->enabled() || DrawsNothing(kind, r)) continue;
        items.push_back({r, kind, m, static_cast<int>(r->sortingLayer), r->sortingOrder});
    }
    // A mesh without a renderer of its own draws on the default layer.
    if (filter && !meshRenderer) items.push_back({filter, Kind::Mesh, m, 0, 0});
}

// The caller has checked that the object is active and not destroyed.
void Collect(GameObject& obj, const Affine2D& parent, std::vector<Item>& items) {
    // What the object has is summed up once: most objects draw nothing themselves, and their
    // components are then not read at all. Canvases draw in their own pass.
    const std::uint32_t kinds = CanvasKinds(obj);
    // Leaves out the whole subtree, children included.
    if (kinds & kIsCanvas) return;
    const Transform& t = *obj.transform();
    // The object's own placement applies first, then its parent's.
    const Affine2D m = parent * LocalPlacement(t);
    if (kinds & kDrawsInWorld) CollectOwn(obj, m, items);
    // A parent comes before its children and siblings keep their order, which is what decides
    // between equal sorting keys.
    for (Transform* child : t.children()) {
        GameObject& c = *child->gameObject();
        if (c.activeSelf() && !c.destroyed()) Collect(c, m, items);
    }
}

struct WorldView {
    Affine2D screenFromWorld;
    float ppu;  ///< pixels per world unit
};

void DrawSprite(const RenderContext& ctx, const WorldView& view, const Item& it) {
    auto* sr = static_cast<SpriteRenderer*>(it.component);
    if (!sr->sprite) return;
    const Sprite& sp = *sr->sprite;
    // A size of zero in both axes means the sprite's natural size; once either is set, both are
    // taken as they are.
    Vector2 size = (sr->size.x != 0.0f || sr->size.y != 0.0f) ? sr->size : sp.worldSize();
    Affine2D m = view.screenFromWorld * it.world;
    // Multiplied on the right, so the mirroring happens in the sprite's own space before it is
    // turned. The rectangle is centred on the origin, so the sprite flips in place.
    if (sr->flipX || sr->flipY) m = m * Affine2D::Scale(sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f);
    Rect local{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    if (!draw::QuadVisible(ctx, m, local)) return;  // before the picture is fetched or rasterised
    const Material* mat = sr->material.get();
    // Screen pixels per picture pixel, vertically: a sprite one unit high at 72 pixels a unit,
    // from a picture 144 pixels high, gives 0.5. The lower bound avoids dividing by zero.
    float drawScale = m.ApplyVector({0.0f, size.y}).Magnitude() / std::max(1.0f, sp.pixelSize.y);
    float pw = 0.0f, ph = 0.0f;
    bool upright = draw::UprightSize(m, local, pw, ph);
    SDL_Texture* tex = ctx.textures->GetForSize(sp, mat && mat->grey, drawScale, upright, pw, ph);
    if (!tex) return;
    // Counted only when the quad was really drawn, not when it turned out degenerate.
    if (draw::TexturedQuad(ctx, tex, nullptr, m, local, draw::ApplyMaterial(sr->color, mat), mat && mat->additive))
        ++ctx.stats->sprites;
}

void DrawTextMesh(const RenderContext& ctx, const WorldView& view, const Item& it) {
    auto* tm = static_cast<TextMesh*>(it.component);
    if (tm->text.empty()) return;
    Affine2D m = view.screenFromWorld * it.world;
    float unit = m.ApplyVector({0.0f, 1.0f}).Magnitude();  // pixels per local unit, vertically
    float lineHeight = tm->characterSize * static_cast<float>(tm->fontSize) / 100.0f;
    // With characterSize 1 and fontSize 20 a line is 0.2 units high; at 72 pixels a unit that is
    // 14.4, so 14 pixels.
    int px = static_cast<int>(std::lround(lineHeight * unit));
    // Text under three pixels is not drawn. The test also keeps a zero `unit` out of the divisions
    // below.
    if (px < 3 || unit <= 0.0f) return;
    // Quick reject before drawing the text picture: the anchor far off screen.
    Vector2 at = m.Apply({0.0f, 0.0f});
    // A generous guess made without measuring: size() counts bytes, so multi-byte text only widens
    // it. Five bytes at 14 pixels reach 126 pixels each way.
    float reach = px * (4.0f + static_cast<float>(tm->text.size()));
    if (!draw::Visible(ctx, at.x - reach, at.y - reach, at.x + reach, at.y + reach)) {
        ++ctx.stats->culled;
        return;
    }
    Color color = draw::ApplyMaterial(tm->color, tm->material.get());
    TextStyle style;
    style.pixelSize = std::min(px, 512);
    style.color = color;
    style.bold = tm->bold;
    // The anchor counts a grid of three by three row by row from the top left: 5 is column 2, row
    // 1, the middle of the right edge.
    int col = static_cast<int>(tm->anchor) % 3, row = static_cast<int>(tm->anchor) / 3;
    style.align = col == 0 ? TextAlign::Left : col == 2 ? TextAlign::Right : TextAlign::Center;
    const auto& e = ctx.texts->Get(tm->text, style);
    if (!e.texture) return;
    float scale = static_cast<float>(style.pixelSize) / static_cast<float>(px);  // clamped sizes shrink to fit
    // Back from picture pixels to local units. A wanted size of 1024 is rendered at 512, so the
    // scale is 0.5 and dividing by it doubles the box: the text keeps its size and only loses
    // sharpness.
    float w = e.width / unit / scale, h = e.height / unit / scale;
    // Local y points up, so a top anchor puts the box from -h to 0 and the text hangs below it.
    Rect box{col == 0 ? 0.0f : col == 2 ? -w : -w * 0.5f, row == 0 ? -h : row == 2 ? 0.0f : -h * 0.5f, w, h};
    // The colour went into the style, so the quad is white and passes on only the alpha.
    if (draw::TexturedQuad(ctx, e.texture, nullptr, m, box, {1.0f, 1.0f, 1.0f, color.a}, false)) ++ctx.stats->texts;
}

// Expects points and lengths already in viewport pixels.
void DrawStrips(const RenderContext& ctx, const std::vector<StripPoint>& pts, bool dashed, float dash, float gap, bool additive) {
    if (pts.size() < 2) return;
    float minX = pts[0].position.x, maxX = minX, minY = pts[0].position.y, maxY = minY, wmax = 0.0f;
    for (const auto& p : pts) {
        minX = std::min(minX, p.position.x); maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y); maxY = std::max(maxY, p.position.y);
        // The points carry no thickness, so the box is grown by the greatest width; otherwise a
        // thick strip just outside the edge would vanish too early.
        wmax = std::max(wmax, p.width);
    }
    if (!draw::Visible(ctx, minX - wmax, minY - wmax, maxX + wmax, maxY + wmax)) {
        ++ctx.stats->culled;
        return;
    }
    std::vector<StripVertex> verts;
    std::vector<int> idx;
    if (dashed) {
        // All dashes are appended to the same lists, so a dashed line is one draw call and counts
        // as one strip.
        for (const auto& piece : SplitDashes(pts, dash, gap)) BuildStrip(piece, verts, idx);
    } else {
        BuildStrip(pts, verts, idx);
    }
    std::vector<SDL_Vertex> sv;
    sv.reserve(verts.size());
    for (const auto& v : verts) sv.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0.0f, 0.0f}});
    draw::Triangles(ctx, nullptr, sv, idx, additive);
    ++ctx.stats->strips;
}

void DrawLine(const RenderContext& ctx, const WorldView& view, const Item& it) {
    auto* lr = static_cast<LineRenderer*>(it.component);
    if (lr->positions.size() < 2) return;
    const Material* mat = lr->material.get();
    // A world-space line ignores its object's placement.
    Affine2D m = lr->useWorldSpace ? view.screenFromWorld : view.screenFromWorld * it.world;
    float total = 0.0f;
    for (std::size_t i = 1; i < lr->positions.size(); ++i) total += Vector2::Distance(lr->positions[i - 1], lr->positions[i]);
    std::vector<StripPoint> pts;
    pts.reserve(lr->positions.size());
    float along = 0.0f;
    for (std::size_t i = 0; i < lr->positions.size(); ++i) {
        if (i > 0) along += Vector2::Distance(lr->positions[i - 1], lr->positions[i]);
        // Colour and width follow the length, not the point index: points at 0, 1 and 4 get 0,
        // 0.25 and 1. If all points coincide, each gets 0 and the division is avoided.
        float t = total > 0.0f ? along / total : 0.0f;
        // At least one pixel wide, so that thin lines do not disappear when zoomed out. The width
        // follows the camera's zoom but not the object's scale.
        float w = std::max(1.0f, math::Lerp(lr->startWidth, lr->endWidth, t) * view.ppu);
        pts.push_back({m.Apply(lr->positions[i]), w, draw::ApplyMaterial(Color::Lerp(lr->startColor, lr->endColor, t), mat)});
    }
    // Dash and gap are turned into pixels because the points already are.
    DrawStrips(ctx, pts, lr->dashed, lr->dashLength * view.ppu, lr->gapLength * view.ppu, mat && mat->additive);
}

void DrawTrail(const RenderContext& ctx, const WorldView& view, const Item& it) {
    auto* tr = static_cast<TrailRenderer*>(it.component);
    const auto& points = tr->points();
    if (points.empty()) return;
    const Material* mat = tr->material.get();
    const double now = Time::time();
    std::vector<StripPoint> pts;
    pts.reserve(points.size() + 1);
    auto add = [&](Vector3 p, double age) {
        // With a lifetime of 2 seconds, a point 0.5 seconds old lies at 0.25 between start and
        // end. A lifetime of zero or less gives every point the look of the end.
        float t = tr->time > 0.0f ? math::Clamp01(static_cast<float>(age / tr->time)) : 1.0f;  // 0 at the head
        float w = math::Lerp(tr->startWidth, tr->endWidth, t) * view.ppu;
        pts.push_back({view.screenFromWorld.Apply(p), w, draw::ApplyMaterial(Color::Lerp(tr->startColor, tr->endColor, t), mat)});
    };
    for (const auto& p : points) add(p.position, now - p.birth);
    // The head follows the object between dropped points.
    if (tr->emitting) add(tr->transform()->position(), 0.0);
    DrawStrips(ctx, pts, false, 0.0f, 0.0f, mat && mat->additive);
}

void DrawParticles(const RenderContext& ctx, const WorldView& view, const Item& it) {
    auto* ps = static_cast<ParticleSystem*>(it.component);
    const auto& list = ps->particles();
    if (list.empty()) return;
    const Material* mat = ps->material.get();
    // Particles are batched by picture; a flip-book system may show several pictures at once.
    const Sprite* batchSprite = nullptr;
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    // Four vertices and six indices a particle, the two triangles of its square.
    verts.reserve(list.size() * 4);
    idx.reserve(list.size() * 6);
    auto flush = [&] {
        if (verts.empty() || !tex) return;
        draw::Triangles(ctx, tex, verts, idx, mat && mat->additive);
        // Counts what survived culling; skipped particles are not added to `culled`.
        ctx.stats->particles += static_cast<int>(verts.size() / 4);
        verts.clear();
        idx.clear();
    };
    bool first = true;
    for (const auto& p : list) {
        const Sprite* sp = ps->SpriteOf(p);
        // Only neighbours with the same picture share a batch, which keeps the drawing order.
        // `first` is needed because a particle without a sprite equals the initial null and would
        // otherwise never fetch a texture.
        if (first || sp != batchSprite) {
            flush();
            first = false;
            batchSprite = sp;
            tex = sp ? ctx.textures->Get(*sp, mat && mat->grey) : nullptr;
            // Particles without a usable picture are drawn with the cache's dot.
            if (!tex) tex = ctx.textures->Dot();
        }
        if (!tex) continue;
        Vector2 c = view.screenFromWorld.Apply(p.position);
        float half = p.size * view.ppu * 0.5f;
        // The size is the particle's height; a picture keeps its proportions.
        float aspect = sp && sp->pixelSize.y > 0.0f ? sp->pixelSize.x / sp->pixelSize.y : 1.0f;
        float reach = half * std::max(1.0f, aspect);
        if (!draw::Visible(ctx, c.x - reach, c.y - reach, c.x + reach, c.y + reach)) continue;
        draw::AppendParticle(verts, idx, c, half, p.rotation, ToSdl(draw::ApplyMaterial(p.color, mat)), aspect);
    }
    // The last batch has no change of picture after it to send it off.
    flush();
}

void DrawMesh(const RenderContext& ctx, const WorldView& view, const Item& it) {
    // Collect may have queued the filter itself, which has no renderer beside it: it is then drawn
    // white, without texture or material.
    MeshFilter* filter = it.component->drawRole() == DrawRole::MeshFilter ? static_cast<MeshFilter*>(it.component) : nullptr;
    MeshRenderer* mr = nullptr;
    if (!filter) {
        mr = static_cast<MeshRenderer*>(it.component);
        filter = mr->GetComponent<MeshFilter>();
    }
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    if (mesh.triangles.empty() || mesh.vertices.empty()) return;
    const Material* mat = mr ? mr->material.get() : nullptr;
    Color tint = mr ? mr->color : Color::White();
    SDL_Texture* tex = nullptr;
    // Texture coordinates, like the colours below, count only when there is one for each vertex;
    // otherwise they are ignored and not read past their end.
    bool uv = mesh.uv.size() == mesh.vertices.size();
    if (mr && mr->texture && uv) tex = ctx.textures->Get(*mr->texture, mat && mat->grey);
    Affine2D m = view.screenFromWorld * it.world;
    std::vector<SDL_Vertex> verts;
    verts.reserve(mesh.vertices.size());
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    bool colors = mesh.colors.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector2 p = m.Apply(mesh.vertices[i]);
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
        Color c = draw::ApplyMaterial(draw::Multiply(colors ? mesh.colors[i] : Color::White(), tint), mat);
        SDL_FPoint t{0.0f, 0.0f};
        // Mesh v runs upwards and texture v downwards, so 0.25 becomes 0.75.
        if (uv) t = {mesh.uv[i].x, 1.0f - mesh.uv[i].y};
        verts.push_back({{p.x, p.y}, ToSdl(c), t});
    }
    if (!draw::Visible(ctx, minX, minY, maxX, maxY)) {
        ++ctx.stats->culled;
        return;
    }
    std::vector<int> idx;
    idx.reserve(mesh.triangles.size());
    const int n = static_cast<int>(mesh.vertices.size());
    // One or two indices left over at the end form no triangle and are dropped.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // An index outside the vertices costs only its own triangle, not the whole mesh.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        idx.insert(idx.end(), {a, b, c});
    }
    draw::Triangles(ctx, tex, verts, idx, mat && mat->additive);
    ++ctx.stats->meshes;
}

// Xor with a constant maps different pixels to different digests, so no change of the background
// goes unnoticed.
uint64_t Digest(uint32_t pixel) { return 0x9E3779B97F4A7C15ull ^ pixel; }

// Ends are exclusive, so equal edges enclose no pixel.
bool Empty(const BlitClip& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }
bool Overlap(const BlitClip& a, const BlitClip& b) { return !Empty(draw::Intersect(a, b)); }
bool Contains(const BlitClip& outer, const BlitClip& inner) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
// The smallest box around both. An empty one would still pull the result to its corner, so callers
// leave empty boxes out first.
BlitClip Union(const BlitClip& a, const BlitClip& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
int64_t Area(const BlitClip& r) { return Empty(r) ? 0 : int64_t{r.x1 - r.x0} * (r.y1 - r.y0); }

/// The rectangles to draw again, apart from each other: around every drawing that differs from the
/// last frame's (where it was and where it is), widened until each drawing that must be drawn whole
/// lies inside one of them. None when nothing changed; false when everything is to be drawn.
bool ChangedRects(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, const BlitClip& view, std::vector<BlitClip>& rects) {
    // Drawings are paired by their position in the list, which means nothing once their number
    // differs.
    if (before.size() != now.size()) return false;
    auto add = [&](const BlitClip& r) {
        const BlitClip c = draw::Intersect(r, view);
        if (!Empty(c)) rects.push_back(c);
    };
    for (std::size_t i = 0; i < now.size(); ++i) {
        const DrawOp &a = before[i], &b = now[i];
        if (a.digest == b.digest && a.clipInvariant == b.clipInvariant && a.box.x0 == b.box.x0 && a.box.y0 == b.box.y0 &&
            a.box.x1 == b.box.x1 && a.box.y1 == b.box.y1)
            continue;
        // The old place has to be repainted to remove what was there, the new one to show it.
        add(a.box);
        add(b.box);
    }
    constexpr std::size_t kMostRects = 16;
    // Repeated until nothing moves: merging or widening can make a new overlap or cut another
    // drawing. It ends because rectangles only grow, within the boxes given, or become fewer.
    for (bool again = true; again;) {
        again = false;
        // Overlapping rectangles become one: no pixel may be drawn twice.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    // Starts again at i + 1 after the increment, as the grown rectangle may now
                    // reach ones already passed. Boxes (0,0)-(10,10) and (5,5)-(20,20) become
                    // (0,0)-(20,20).
                    j = i;
                    again = true;
                }
        if (rects.size() > kMostRects) {
            // Each rectangle costs a full pass over the items, so beyond sixteen a single box
            // around them all is used.
            BlitClip all = rects[0];
            for (const BlitClip& r : rects) all = Union(all, r);
            rects.assign(1, all);
        }
        for (const DrawOp& op : now) {
            if (op.clipInvariant || Empty(op.box)) continue;
            for (BlitClip& r : rects)
                if (Overlap(r, op.box) && !Contains(r, op.box)) {
                    // Such a drawing would come out differently when cut, so the rectangle grows
                    // around all of it.
                    r = Union(r, op.box);
                    again = true;
                }
        }
    }
    int64_t area = 0;
    for (const BlitClip& r : rects) area += Area(r);
    // The areas can be added because the rectangles no longer overlap. For a view of 1000 by 1000,
    // partial drawing is chosen below 700,000 changed pixels. With no rectangles the result is
    // true and nothing is drawn.
    return area * 10 < Area(view) * 7;  // most of the picture: all of it costs less
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      texts_(std::make_unique<TextTextureCache>(renderer)) {
    // Software renderers scale slowly: give steadily drawn pictures copies of their drawn size.
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) textures_->SetExactSizes((info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::SetTargetSurface(SDL_Surface* surface) {
    target_ = surface;
    // Software drawing reads the pixels of pictures and texts directly, so both caches are told to
    // keep them readable. The next Draw notices another target and redraws it whole.
    textures_->SetKeepPixels(surface != nullptr);
    texts_->SetReadable(surface != nullptr);
}

void FrameRenderer::Draw(int outputWidth, int outputHeight) {
    stats_ = {};
    viewport_ = ViewLayout::Viewport(outputWidth, outputHeight, letterbox);
    // Clears what earlier users of the renderer may have left set, so that the frame starts on the
    // full output.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Camera* cam = Camera::main();
    // The camera's colour fills the viewport below: the black clear is for the letterbox bars only.
    const bool filled = !cam || cam->clearColor;
    const bool bars = viewport_.x != 0 || viewport_.y != 0 || viewport_.w != outputWidth || viewport_.h != outputHeight;
    SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};

    RenderContext ctx{renderer_, textures_.get(), texts_.get(), viewport_.w, viewport_.h, &stats_};
    ctx.target = target_;
    ctx.offsetX = viewport_.x;
    ctx.offsetY = viewport_.y;
    // The viewport in target pixels: clips and recorded boxes use these coordinates, while the
    // draw functions work from the viewport's corner.
    const BlitClip view{viewport_.x, viewport_.y, viewport_.x + viewport_.w, viewport_.y + viewport_.h};
    ctx.clip = view;
    ctx.dirty = view;

    Color bg = cam ? cam->backgroundColor : fallbackBackground;
    // A software target fills the background itself, when the first thing is drawn, unless that
    // covers it (with the pixel SDL's fill writes); a renderer fills it at once.
    const Uint32 background = target_ ? SDL_MapRGBA(target_->format, filled ? Channel(bg.r) : 0, filled ? Channel(bg.g) : 0,
                                                    filled ? Channel(bg.b) : 0, 255)
                                      : 0;

    // World, seen by the main camera (or a default view of 10 units' height around the origin).
    Vector3 camPos = cam ? cam->transform()->position() : Vector3{};
    // Half the visible height in units, kept above zero for the division that follows.
    float ortho = cam ? std::max(cam->orthographicSize, 1e-4f) : 5.0f;
    WorldView worldView;
    worldView.ppu = static_cast<float>(viewport_.h) / (2.0f * ortho);
    // Puts the camera's position at the viewport's centre and turns y downwards. At 1280 by 720
    // with half height 5 and the camera at (2, 1), world x 2 gives 144 + 640 - 144 = 640 and y 1
    // gives -72 + 360 + 72 = 360.
    worldView.screenFromWorld = {worldView.ppu, 0.0f, 0.0f, -worldView.ppu, viewport_.w * 0.5f - camPos.x * worldView.ppu,
                                 viewport_.h * 0.5f + camPos.y * worldView.ppu};
    // Both lists keep their room from frame to frame; the sort moves small keys, not the items.
    std::vector<Item>& items = items_;
    items.clear();
    for (GameObject* root : World::Get().roots())
        if (root && root->activeSelf() && !root->destroyed()) Collect(*root, Affine2D{}, items);
    std::vector<WorldItemKey>& order = itemOrder_;
    order.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = {items[i].layer, items[i].order, static_cast<std::uint32_t>(i)};
    std::stable_sort(order.begin(), order.end(), [](const WorldItemKey& a, const WorldItemKey& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });

    // One pass over everything, drawn inside ctx.dirty (or only noted).
    // Where each item and each canvas drew in the noting pass (their drawings' boxes together): a
    // redraw passes over those that drew nothing inside its rectangle.
    std::vector<BlitClip> reach;
    auto pass = [&] {
        if (target_) {
            // Set anew for each pass, because every redrawn rectangle needs its background again.
            ctx.backgroundPending = true;
            ctx.backgroundPixel = background;
        }
        draw::SetRendererClip(ctx, view);
        // Also true for a full redraw that follows a noting pass: items that noted nothing are
        // skipped there too.
        const bool noting = ctx.record != nullptr, redrawing = !noting && !reach.empty();
        std::size_t at = 0;
        auto run = [&](auto&& draw) {
            if (redrawing) {
                // `at` advances even when the item is skipped. This relies on calling `run` in the
                // same order as in the noting pass, or boxes and items would no longer match.
                if (Overlap(reach[at++], ctx.dirty)) draw();
                return;
            }
            const std::size_t first = noting ? ctx.record->size() : 0;
            draw();
            if (!noting) return;
            BlitClip box{0, 0, 0, 0};
            for (std::size_t i = first; i < ctx.record->size(); ++i)
                if (!Empty((*ctx.record)[i].box)) box = Empty(box) ? (*ctx.record)[i].box : Union(box, (*ctx.record)[i].box);
            // Pushed even when empty, to keep one entry per call.
            reach.push_back(box);
        };
        for (const WorldItemKey& key : order) {
            const Item& it = items[key.index];
            run([&] {
                switch (it.kind) {
                    case Kind::Sprite: DrawSprite(ctx, worldView, it); break;
                    case Kind::Text: DrawTextMesh(ctx, worldView, it); break;
                    case Kind::Line: DrawLine(ctx, worldView, it); break;
                    case Kind::Trail: DrawTrail(ctx, worldView, it); break;
                    case Kind::Particles: DrawParticles(ctx, worldView, it); break;
                    case Kind::Mesh: DrawMesh(ctx, worldView, it); break;
                }
            });
        }
        // Canvases come after all world items and so lie on top of them.
        for (Canvas* canvas : Canvas::RootCanvases()) run([&] { CanvasPainter::Paint(ctx, *canvas); });
        draw::SettleBackground(ctx);  // nothing was drawn
    };

    // A software target keeps its pixels from frame to frame: only what changed is drawn again. The
    // frame is noted first, drawing by drawing, and compared with the last one.
    std::vector<DrawOp> ops;
    std::vector<BlitClip> changed;
    const uint64_t destroyed = textures_->destroyedCount() + texts_->destroyedCount();
    bool partial = false;
    if (incremental && target_) {
        // The background is the first op and covers the view, so a change of its colour leads to a
        // full redraw.
        ops.push_back({view, Digest(background), true});  // the background
        ctx.record = &ops;
        // Has to be set before noting; a partial redraw keeps using this viewport, as only the
        // full path sets it again.
        SDL_RenderSetViewport(renderer_, &vp);
        pass();
        ctx.record = nullptr;
        // The noting pass has already counted the frame, so the passes that really draw count
        // elsewhere and nothing is added twice.
        ctx.stats = &redrawStats_;
        // The last ops describe the target only if it is the same surface at the same size, with
        // the same output, and no cached texture was destroyed since. If any of this fails,
        // ChangedRects is not even asked.
        partial = lastValid_ && target_ == lastTarget_ && target_->w == lastTargetW_ && target_->h == lastTargetH_ &&
                  outputWidth == lastOutputW_ && outputHeight == lastOutputH_ && destroyed == lastDestroyed_ &&
                  ChangedRects(lastOps_, ops, view, changed);
    }
    if (!partial) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // A software target without bars needs no clear: the pass covers the whole viewport with
        // the pending background or an opaque picture.
        if (bars || !target_) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            // SDL's clear ignores the viewport, so it blackens the bars too.
            if (bars || !filled) SDL_RenderClear(renderer_);
        }
        SDL_RenderSetViewport(renderer_, &vp);
        if (filled && !target_) {
            SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
            SDL_Rect all{0, 0, viewport_.w, viewport_.h};
            SDL_RenderFillRect(renderer_, &all);
        }
        pass();
        drawnArea_ = Area(view);
    } else {
        drawnArea_ = 0;
        // With no changes the loop does not run, and the target keeps showing the last frame.
        for (const BlitClip& rect : changed) {
            ctx.dirty = rect;
            pass();
            drawnArea_ += Area(rect);
        }
        ctx.dirty = view;
    }
    ctx.stats = &stats_;
    if (incremental && target_) {
        // Stored after partial and full redraws alike, as either leaves the target showing exactly
        // these drawings.
        lastOps_ = std::move(ops);
        lastValid_ = true;
        lastTarget_ = target_;
        lastTargetW_ = target_->w;
        lastTargetH_ = target_->h;
        lastOutputW_ = outputWidth;
        lastOutputH_ = outputHeight;
        // Counted before the caches' EndFrame, so any texture they destroy there makes the next
        // frame a full redraw.
        lastDestroyed_ = textures_->destroyedCount() + texts_->destroyedCount();
    }

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    texts_->EndFrame();
    textures_->EndFrame();
}

}  // namespace engine
