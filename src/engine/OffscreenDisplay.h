// A display with no screen: frames are drawn by the software renderer into a memory surface and
// can be written as PNG screenshots. Needs no video device (works with SDL_VIDEODRIVER=dummy).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class FrameRenderer;

class OffscreenDisplay final : public Display {
public:
    /// A surface of that size in pixels; ok() is false (with a logged error) when it cannot be made.
    OffscreenDisplay(int width, int height);
    ~OffscreenDisplay() override;

    bool ok() const { return renderer_ != nullptr; }
    bool PollEvents() override;
    /// Draws the frame, unless only one frame is wanted (SetCaptureFrame) and this is not it.
    void Render() override;
    /// Writes the last drawn frame (drawing the current one first if none was drawn yet).
    bool SaveScreenshot(const std::string& file) override;
    bool IsHeadless() const override { return false; }

    /// Draw only the n-th call of Render (1-based); 0 draws every frame.
    void SetCaptureFrame(int64_t n) { captureFrame_ = n; }
    /// Draws the current scene now.
    void DrawNow();

    /// Colour of a pixel of the last frame (output pixels, origin top-left).
    Color PixelAt(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }
    FrameRenderer& frameRenderer() { return *frame_; }
    int64_t framesDrawn() const { return drawn_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    int64_t captureFrame_ = 0;
    int64_t renderCalls_ = 0;
    int64_t drawn_ = 0;
};

}  // namespace engine
