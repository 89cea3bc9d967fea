// The few drawing operations every drawn thing reduces to: a textured quad placed by an affine map,
// and coloured (optionally textured) triangles. All in viewport pixels, y down.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {

class TextureCache;
class TextTextureCache;

/// What one frame drew (tests and the benchmark read it).
struct FrameStats {
    int sprites = 0;
    int texts = 0;
    int strips = 0;      ///< lines and trails
    int meshes = 0;
    int particles = 0;
    int canvasElements = 0;
    int culled = 0;      ///< things skipped because they were off screen
};

/// One drawing of a frame, as the redraw of what changed compares frames: the target pixels it may
/// touch and a digest of everything it draws with.
struct DrawOp {
    BlitClip box;             ///< target pixels, inside its clip; empty when it touches none
    uint64_t digest = 0;
    bool clipInvariant = true;  ///< draws the same pixels inside any smaller clip (else it is redrawn whole)
};

/// Everything a painter needs for one frame.
struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    TextureCache* textures = nullptr;
    TextTextureCache* texts = nullptr;
    int width = 0, height = 0;  ///< viewport in pixels
    FrameStats* stats = nullptr;
    /// The software picture being drawn into, when there is one: turned quads are then drawn into it
    /// directly (SoftwareBlit) instead of through the renderer's slow triangles.
    SDL_Surface* target = nullptr;
    int offsetX = 0, offsetY = 0;  ///< viewport corner in the target
    mutable BlitClip clip{0, 0, 0, 0};  ///< current clip in target pixels (painters keep it in step)
    /// The part of the target this pass draws (target pixels): all of it, or one changed rectangle
    /// of a redraw. The renderer's clip is kept to it too.
    BlitClip dirty{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};
    /// When set, drawings are only noted here, not drawn.
    std::vector<DrawOp>* record = nullptr;
    /// The viewport's background colour, not filled yet (software targets): it is filled before the
    /// first thing drawn, unless that is an opaque picture covering the whole viewport.
    mutable bool backgroundPending = false;
    uint32_t backgroundPixel = 0;  ///< in the target's format
};

namespace draw {

/// Fills the pending background now, if there is one.
void SettleBackground(const RenderContext& ctx);
/// `a` and `b` in common (empty: x0 >= x1 or y0 >= y1).
BlitClip Intersect(const BlitClip& a, const BlitClip& b);
/// Sets the renderer's clip to `clip` (target pixels) within the pass's dirty rectangle; false when
/// nothing of it is left.
bool SetRendererClip(const RenderContext& ctx, const BlitClip& clip);

Color Multiply(Color a, Color b);
/// Luminance grey with the same alpha.
Color Grey(Color c);
/// Tint and blending that a material adds to a colour.
Color ApplyMaterial(Color c, const Material* m);

/// Draws `src` (texture pixels; the whole texture when null) over the local rectangle `local` mapped by
/// `screenFromLocal`. False when it was off screen or degenerate.
bool TexturedQuad(const RenderContext& ctx, SDL_Texture* texture, const float* src, const Affine2D& screenFromLocal,
                  const Rect& local, Color color, bool additive);
/// Appends a particle's square, centred at `centre` (pixels), `half` its half side, turned by
/// `degrees`, to a triangle list for Triangles; `aspect` (width over height) widens it into a
/// rectangle for a picture that is not square.
void AppendParticle(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, Vector2 centre, float half, float degrees,
                    const SDL_Color& color, float aspect = 1.0f);
/// Triangles; `texture` may be none for plain coloured ones.
void Triangles(const RenderContext& ctx, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
               const std::vector<int>& indices, bool additive);
/// Whether `local` mapped by `m` is an upright, unflipped rectangle on screen, and its pixel size.
bool UprightSize(const Affine2D& m, const Rect& local, float& w, float& h);
/// Whether `local` mapped by `m` touches the viewport (counted as culled when not).
bool QuadVisible(const RenderContext& ctx, const Affine2D& m, const Rect& local);
/// Whether an axis-aligned box of pixels touches the viewport.
bool Visible(const RenderContext& ctx, float minX, float minY, float maxX, float maxY);

}  // namespace draw
}  // namespace engine
