// A real window through SDL: window events, the mouse or first finger as the pointer, and frames
// drawn by the drawing backend, letterboxed to the game's portrait aspect.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class FrameRenderer;

class SdlWindowDisplay final : public Display {
public:
    /// Opens a resizable window; ok() is false (with a logged error) when no video device is there.
    SdlWindowDisplay(const std::string& title, int width, int height);
    ~SdlWindowDisplay() override;

    bool ok() const { return window_ != nullptr && renderer_ != nullptr; }
    /// Whether the window is on a real screen: SDL's "offscreen" and "dummy" video drivers give a
    /// window that nobody can see.
    bool visible() const { return visible_; }
    bool PollEvents() override;
    void Render() override;
    bool SaveScreenshot(const std::string& file) override;
    bool IsHeadless() const override { return false; }
    bool WaitsForRefresh(int fps) const override;

    SDL_Renderer* renderer() const { return renderer_; }
    FrameRenderer* frameRenderer() const { return frame_.get(); }
    /// Draws the frame into the window's renderer instead of the drawing backend (tools, tests).
    std::function<void(SDL_Renderer*, int width, int height)> painter;

    /// Window event coordinates (pixels from the top-left of the window) to screen pixels of the
    /// game's picture (origin bottom-left of the letterboxed viewport).
    Vector2 ToScreen(float windowX, float windowY) const;

private:
    void UpdateLayout();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    bool visible_ = false;
    int windowW_ = 1, windowH_ = 1;  ///< window size in window coordinates
    int outputW_ = 1, outputH_ = 1;  ///< drawable size in pixels (larger on high-density screens)
    bool software_ = false;          ///< SDL's software renderer, drawing into the window's pixels
    bool vsync_ = false;             ///< presenting waits for the screen's refresh
    int refreshRate_ = 0;            ///< of the window's screen, 0 when unknown
};

}  // namespace engine
