// The drawing backend: paints one frame of the scene into any SDL renderer (a window's or an
// offscreen surface's). The main camera's view of the world first, in sorting layer, then order,
// then hierarchy order; then the screen canvases over it. The picture is letterboxed to the game's
// portrait aspect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawPrimitives.h"
#include "engine/render/ViewLayout.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureCache;
class TextTextureCache;
struct WorldItem;
struct WorldItemKey;

class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Letterbox the picture to the reference aspect (true) or fill the whole output.
    bool letterbox = true;
    /// Colour behind everything when there is no camera.
    Color fallbackBackground{0.47f, 0.75f, 0.92f, 1.0f};
    /// Into a software target, draw again only what changed since the last frame (the same pixels).
    bool incremental = true;
    /// The next frame is drawn whole (something else drew into the target meanwhile).
    void Invalidate() { lastValid_ = false; }
    /// Pixels of the viewport drawn in the last frame (all of them unless only changes were drawn).
    int64_t drawnArea() const { return drawnArea_; }

    /// Draws the current scene into an output of that size (pixels). Does not present.
    void Draw(int outputWidth, int outputHeight);
    /// Viewport of the last frame (output pixels).
    const PixelRect& viewport() const { return viewport_; }
    const FrameStats& lastStats() const { return stats_; }
    TextureCache& textures() { return *textures_; }
    /// The renderer draws into this software picture: turned sprites are then drawn into it directly.
    void SetTargetSurface(SDL_Surface* surface);
    TextTextureCache& texts() { return *texts_; }

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextTextureCache> texts_;
    PixelRect viewport_;
    FrameStats stats_;
    SDL_Surface* target_ = nullptr;
    // The last frame drawn incrementally, drawing by drawing, and what it was drawn into.
    std::vector<DrawOp> lastOps_;
    bool lastValid_ = false;
    SDL_Surface* lastTarget_ = nullptr;
    int lastTargetW_ = 0, lastTargetH_ = 0, lastOutputW_ = 0, lastOutputH_ = 0;
    uint64_t lastDestroyed_ = 0;  ///< textures destroyed by then (a new one may take an old one's address)
    FrameStats redrawStats_;      ///< counts of the redraw passes (the frame's are counted when noted)
    int64_t drawnArea_ = 0;
    std::vector<WorldItem> items_;        ///< the world's drawn components of this frame, in walk order
    std::vector<WorldItemKey> itemOrder_;  ///< their drawing order
};

}  // namespace engine
