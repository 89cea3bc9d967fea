// The drawing backend: paints one frame of the scene into any SDL renderer (a window's or an
// offscreen surface's). The main camera's view of the world first, in sorting layer, then order,
// then hierarchy order; then the screen canvases over it. The picture is letterboxed to the game's
// portrait aspect.
#pragma once

#include <memory>

#include "engine/render/DrawPrimitives.h"
#include "engine/render/ViewLayout.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureCache;
class TextTextureCache;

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
};

}  // namespace engine
