// Canvas drawing. Elements are drawn in walk order; a control's own image takes the control's tint
// (normal, pressed or disabled colour) like a colour-tint transition.
#include "engine/ui/CanvasPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextTextureCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Paint walks one canvas and turns each element into textured quads or triangle fans in viewport
// pixels. For each node it first settles the mask clip, then builds the matrix from local units to
// pixels, then draws the node's enabled components one by one. Images go through TintOf and, when
// partly filled, LinearFill or RadialFill; particle systems go to CanvasParticles, which works
// from the canvas placement instead of the node's matrix. The clip lives in the shared render
// context and in the renderer, so Paint has to put it back to the whole viewport before it
// returns.
constexpr float kPi = 3.14159265358979f;

// The first enabled Selectable decides and later ones are not looked at. Disabled wins over
// pressed, and a blocking canvas group counts as disabled even if the control itself is
// interactable. Without a control the result is white, which leaves the image's colour unchanged
// when multiplied.
Color TintOf(const GameObject& obj, bool groupInteractable) {
    for (Selectable* s : obj.GetComponents<Selectable>()) {
        if (!s->enabled()) continue;
        if (!s->interactable || !groupInteractable) return s->disabledColor;
        return s->pressed ? s->pressedColor : s->normalColor;
    }
    return Color::White();
}

// Texture source rectangle (pixels) and local rectangle of a horizontally or vertically filled image.
void LinearFill(const Image& img, int tw, int th, Rect& local, float src[4]) {
    // Both outputs must shrink by the same share, or the picture would be squeezed instead of cut.
    // For a 200 wide rectangle filled 0.25 from the right, w is 50, local.x moves by 150, and the
    // source starts at 0.75 of the texture width and spans 0.25 of it.
    float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
    src[0] = 0; src[1] = 0; src[2] = static_cast<float>(tw); src[3] = static_cast<float>(th);
    if (img.fillMethod == FillMethod::Horizontal) {
        float w = local.width * f;
        if (img.fillOrigin == 1) {  // from the right
            local.x += local.width - w;
            src[0] = tw * (1.0f - f);
        }
        local.width = w;
        src[2] = tw * f;
    } else {
        float h = local.height * f;
        if (img.fillOrigin == 1) {  // from the top
            local.y += local.height - h;
        } else {
            src[1] = th * (1.0f - f);  // texture rows run down: the bottom part of the picture
        }
        local.height = h;
        src[3] = th * f;
    }
}

// Radial fill: a fan from the centre over the swept part of the rectangle, in normalised space so a
// quarter fills one quadrant whatever the aspect.
void RadialFill(const RenderContext& ctx, SDL_Texture* tex, const Image& img, const Affine2D& m, const Rect& local, Color color) {
    float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    static const Vector2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    // Masking with 3 keeps the origin inside the four-entry table whatever value the image holds.
    float startAngle = std::atan2(starts[img.fillOrigin & 3].y, starts[img.fillOrigin & 3].x);
    const float sweep = f * 2.0f * kPi;
    // Angles grow counter-clockwise because local y points up, so a clockwise fill sweeps with a
    // negative sign.
    const float sign = img.fillClockwise ? -1.0f : 1.0f;
    auto boundary = [](float angle) {
        Vector2 d{std::cos(angle), std::sin(angle)};
        // Dividing by the larger component pushes the unit direction out to the edge of the
        // square, so one coordinate becomes 1 or -1.
        float s = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return d * s;  // on the square [-1, 1]
    };
    std::vector<Vector2> pts{boundary(startAngle)};
    // Corners passed on the way, in sweep order.
    std::vector<std::pair<float, Vector2>> corners;
    // Without the corners a triangle edge would cut straight across them. Each corner's angle is
    // measured from the start in the sweep direction and wrapped into one turn. Clockwise from the
    // bottom at 0.25, the sweep is a quarter turn and only (-1, -1), an eighth of a turn away,
    // falls inside it; the outline is (0, -1), (-1, -1), (-1, 0), the lower left quadrant.
    for (Vector2 c : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, -1}, Vector2{1, -1}}) {
        float a = (std::atan2(c.y, c.x) - startAngle) * sign;
        while (a < 0) a += 2.0f * kPi;
        while (a >= 2.0f * kPi) a -= 2.0f * kPi;
        if (a < sweep) corners.push_back({a, c});
    }
    // The fan joins neighbouring points, so the corners have to follow the sweep and not the order
    // of the list above.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& c : corners) pts.push_back(c.second);
    pts.push_back(boundary(startAngle + sign * sweep));

    // Clamped before the conversion, since a colour outside 0 to 1 would not fit a byte.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_Color col{ch(color.r), ch(color.g), ch(color.b), ch(color.a)};
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    auto vertex = [&](Vector2 n) {
        // Maps the square [-1, 1] onto the rectangle and onto the whole texture; v is flipped
        // because texture rows run down while local y runs up.
        Vector2 l{local.x + (n.x + 1) * 0.5f * local.width, local.y + (n.y + 1) * 0.5f * local.height};
        Vector2 s = m.Apply(l);
        verts.push_back({{s.x, s.y}, col, {(n.x + 1) * 0.5f, 1.0f - (n.y + 1) * 0.5f}});
    };
    vertex({0, 0});
    for (Vector2 p : pts) vertex(p);
    // Vertex 0 is the centre and every triangle shares it. Three outline points make four vertices
    // and two triangles.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    draw::Triangles(ctx, tex, verts, idx, false);
}

// Particles of a canvas effect: they live in world space, which for the canvas is the root's space.
void CanvasParticles(const RenderContext& ctx, const CanvasPlacement& placement, Canvas& canvas, const ParticleSystem& ps, float alpha) {
    const auto& list = ps.particles();
    if (list.empty()) return;
    const Material* mat = ps.material.get();
    SDL_Texture* tex = ps.sprite ? ctx.textures->Get(*ps.sprite, mat && mat->grey) : nullptr;
    // Particles without a usable sprite texture fall back to the dot, unlike images, which draw
    // nothing when their sprite's texture is missing.
    if (!tex) tex = ctx.textures->Dot();
    if (!tex) return;
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(list.size() * 4);
    idx.reserve(list.size() * 6);
    for (const auto& p : list) {
        const Vector3 local = canvas.transform()->InverseTransformPoint(p.position);
        const Vector2 c = placement.screenFromCanvas.Apply({local.x, local.y});
        // The size is in canvas units, so the placement's scale turns it into pixels: size 40 at
        // scale 0.5 gives a half extent of 10.
        const float half = p.size * placement.scale * 0.5f;
        if (!draw::Visible(ctx, c.x - half, c.y - half, c.x + half, c.y + half)) continue;
        const Color color = draw::ApplyMaterial(p.color, mat);
        draw::AppendParticle(verts, idx, c, half, p.rotation, {ch(color.r), ch(color.g), ch(color.b), ch(color.a * alpha)});
    }
    if (verts.empty()) return;
    // All visible particles of the system go out in one call, which works because they share a
    // texture and a blend mode.
    draw::Triangles(ctx, tex, verts, idx, mat && mat->additive);
    if (ctx.stats) ctx.stats->particles += static_cast<int>(verts.size() / 4);
}

}  // namespace

// Draws the canvas into the viewport described by ctx. The clip variables carry over from node to
// node, so the renderer's clip is changed only when the mask changes. Returning from the walk's
// callback skips that node alone.
void CanvasPainter::Paint(const RenderContext& ctx, Canvas& canvas) {
    const CanvasPlacement placement = PlaceCanvas(canvas, ctx.width, ctx.height);
    bool clipOn = false;
    bool clipOutside = false;  ///< the current mask and the part being drawn have nothing in common
    Rect currentClip{};
    WalkCanvas(canvas, true, [&](const CanvasNode& node) {
        if (!node.rect) return;
        // Masks: an axis-aligned clip in viewport pixels.
        if (node.clipped) {
            Rect c = node.clip;
            if (!clipOn || !(c.x == currentClip.x && c.y == currentClip.y && c.width == currentClip.width && c.height == currentClip.height)) {
                // Canvas y points up and pixel y down, so the rectangle's top left pixel comes
                // from its upper edge, y plus height.
                Vector2 a = placement.screenFromCanvas.Apply({c.x, c.y + c.height});
                Vector2 b = placement.screenFromCanvas.Apply({c.x + c.width, c.y});
                SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                           std::max(0, static_cast<int>(std::ceil(b.x - a.x))), std::max(0, static_cast<int>(std::ceil(b.y - a.y)))};
                // Leaves currentClip alone, so the remembered rectangle still matches what the
                // renderer has set.
                if (r.w == 0 || r.h == 0) return;  // masked away entirely
                // Moves the mask by the viewport's offset and cuts it to the viewport, so a mask
                // reaching past the edge cannot let drawing out of it.
                ctx.clip = {std::max(ctx.offsetX, ctx.offsetX + r.x), std::max(ctx.offsetY, ctx.offsetY + r.y),
                            std::min(ctx.offsetX + ctx.width, ctx.offsetX + r.x + r.w), std::min(ctx.offsetY + ctx.height, ctx.offsetY + r.y + r.h)};
                // Kept along with currentClip, so further nodes under the same mask are skipped
                // without setting the clip again.
                clipOutside = !draw::SetRendererClip(ctx, ctx.clip);
                clipOn = true;
                currentClip = c;
            }
            if (clipOutside) return;  // nothing of the mask in the part being drawn
        } else if (clipOn) {
            // The first unmasked node after a masked one gets the whole viewport back; otherwise
            // it would be cut by a mask it is not under.
            ctx.clip = {ctx.offsetX, ctx.offsetY, ctx.offsetX + ctx.width, ctx.offsetY + ctx.height};
            draw::SetRendererClip(ctx, ctx.clip);
            clipOn = false;
        }
        const Affine2D m = placement.screenFromCanvas * node.canvasFromLocal;
        const GameObject& obj = *node.object;
        bool hideOwnGraphic = false;
        // Hides only the Image and RawImage components of the mask's own object; text and
        // particles on it are still drawn.
        if (auto* mask = obj.GetComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic) hideOwnGraphic = true;
        for (const auto& comp : obj.components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp.get())) {
                if (hideOwnGraphic) continue;
                Color color = draw::Multiply(img->color, TintOf(obj, node.interactable));
                color = draw::ApplyMaterial(color, img->material.get());
                color.a *= node.alpha;
                if (color.a <= 0.0f) continue;
                bool grey = img->material && img->material->grey;
                Rect local = node.localRect;
                // Tested before any texture is asked for, and on the full rectangle, before the
                // aspect fit shrinks it.
                if (!draw::QuadVisible(ctx, m, local)) continue;  // parked panels cost nothing
                SDL_Texture* tex = nullptr;
                if (img->sprite) {
                    // Screen height over picture height: a 200 unit tall rectangle at half scale
                    // covers 100 pixels, so a 400 pixel tall sprite gets 0.25. The lower bound of
                    // 1 avoids dividing by zero.
                    float drawScale = std::abs(m.ApplyVector({0.0f, local.height}).Magnitude()) / std::max(1.0f, img->sprite->pixelSize.y);
                    if (img->preserveAspect && img->sprite->pixelSize.x > 0 && img->sprite->pixelSize.y > 0) {
                        float aspect = img->sprite->pixelSize.x / img->sprite->pixelSize.y;
                        // Fits the picture inside the rectangle and centres it. A square sprite in
                        // a 200 by 100 rectangle becomes 100 wide and moves right by 50.
                        if (local.width / local.height > aspect) {
                            float w = local.height * aspect;
                            local.x += (local.width - w) * 0.5f;
                            local.width = w;
                        } else {
                            float h = local.width / aspect;
                            local.y += (local.height - h) * 0.5f;
                            local.height = h;
                        }
                    }
                    // Whole pictures may take an exact-size copy; partly filled ones use the shared one.
                    float pw = 0.0f, ph = 0.0f;
                    bool upright = draw::UprightSize(m, local, pw, ph) && img->type != ImageType::Filled;
                    tex = ctx.textures->GetForSize(*img->sprite, grey, drawScale, upright, pw, ph);
                }
                if (!tex) {
                    if (img->sprite) continue;  // a broken picture draws nothing rather than a box
                    // An image with no sprite at all is a plain rectangle in its colour.
                    tex = ctx.textures->White();
                }
                if (ctx.stats) ++ctx.stats->canvasElements;
                if (img->type == ImageType::Filled && img->fillMethod == FillMethod::Radial360) {
                    // A full circle covers the whole rectangle, so one quad replaces the fan.
                    if (img->fillAmount >= 1.0f) draw::TexturedQuad(ctx, tex, nullptr, m, local, color, false);
                    else RadialFill(ctx, tex, *img, m, local, color);
                } else if (img->type == ImageType::Filled) {
                    int tw = 0, th = 0;
                    // The source rectangle is in pixels of the texture actually returned, whose
                    // size may differ from the sprite's own.
                    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
                    float src[4];
                    LinearFill(*img, tw, th, local, src);
                    // A fill of 0 leaves no width or height and draws nothing.
                    if (local.width > 0 && local.height > 0) draw::TexturedQuad(ctx, tex, src, m, local, color, false);
                } else {
                    draw::TexturedQuad(ctx, tex, nullptr, m, local, color, false);
                }
            } else if (auto* raw = dynamic_cast<RawImage*>(comp.get())) {
                if (hideOwnGraphic) continue;
                // Raw images take no tint from a control on the same object.
                Color color = draw::ApplyMaterial(raw->color, raw->material.get());
                color.a *= node.alpha;
                Rect local = node.localRect;
                bool grey = raw->material && raw->material->grey;
                SDL_Texture* tex = raw->texture ? ctx.textures->Get(*raw->texture, grey,
                                                                   m.ApplyVector({0.0f, local.height}).Magnitude() /
                                                                       std::max(1.0f, raw->texture->pixelSize.y))
                                                : ctx.textures->White();
                if (!tex) continue;
                if (ctx.stats) ++ctx.stats->canvasElements;
                draw::TexturedQuad(ctx, tex, nullptr, m, local, color, false);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp.get())) {
                CanvasParticles(ctx, placement, canvas, *ps, node.alpha);
            } else if (auto* text = dynamic_cast<Text*>(comp.get())) {
                if (text->text.empty()) continue;
                Color color = draw::ApplyMaterial(text->color, text->material.get());
                color.a *= node.alpha;
                if (color.a <= 0.0f) continue;
                Rect local = node.localRect;
                // Pixels per local unit along each axis. Both are divisors further down, so a zero
                // scale has to leave here.
                float sx = m.ApplyVector({1.0f, 0.0f}).Magnitude();
                float sy = m.ApplyVector({0.0f, 1.0f}).Magnitude();
                if (sx <= 0.0f || sy <= 0.0f) continue;
                TextStyle style = text->StyleAt(text->DrawnFontSize(sx, sy), local, sx, sy);
                if (style.pixelSize < 3) continue;
                style.color = color;
                // Only the fill colour went through the material above, so a grey material has to
                // be applied to the outline separately.
                if (style.outline > 0 && text->material && text->material->grey) style.outlineColor = draw::Grey(text->outlineColor);
                const auto& e = ctx.texts->Get(text->text, style);
                if (!e.texture) continue;
                // The text picture is measured in pixels and placed in local units: 120 pixels at
                // a scale of 0.5 become 240 units, which the matrix brings back to 120 pixels.
                Rect box = text->PlacePicture(local, e.width / sx, e.height / sy);
                if (ctx.stats) { ++ctx.stats->canvasElements; ++ctx.stats->texts; }
                // The text colour already went in through the style, so the quad is tinted white
                // to avoid applying it twice.
                draw::TexturedQuad(ctx, e.texture, nullptr, m, box, {1.0f, 1.0f, 1.0f, color.a}, false);
            }
        }
    });
    // If the last node was masked, its clip would otherwise still cut whatever is drawn next.
    ctx.clip = {ctx.offsetX, ctx.offsetY, ctx.offsetX + ctx.width, ctx.offsetY + ctx.height};
    if (clipOn) draw::SetRendererClip(ctx, ctx.clip);
}

}  // namespace engine
