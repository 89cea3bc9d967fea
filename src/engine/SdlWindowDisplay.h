// A real window through SDL: window events, the mouse or first finger as the pointer, and a plain
// frame (the drawing backend paints into it).
#pragma once

#include <functional>
#include <string>

#include "engine/Display.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlWindowDisplay final : public Display {
public:
    /// Opens a resizable window; ok() is false (with a logged error) when no video device is there.
    SdlWindowDisplay(const std::string& title, int width, int height);
    ~SdlWindowDisplay() override;

    bool ok() const { return window_ != nullptr; }
    bool PollEvents() override;
    void Render() override;
    bool IsHeadless() const override { return false; }

    SDL_Renderer* renderer() const { return renderer_; }
    /// Draws the frame into the window's renderer; set by the drawing backend.
    std::function<void(SDL_Renderer*, int width, int height)> painter;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
