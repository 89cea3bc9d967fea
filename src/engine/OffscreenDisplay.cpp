// Software rendering into an ARGB surface; PNG output through SDL_image, opened when one is written.
#include "engine/OffscreenDisplay.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ImageLibrary.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ViewLayout.h"

namespace engine {

// Draws frames into a memory surface through a chain built in order: surface, software renderer on
// it, then the frame renderer. Each step needs the one before, and the constructor stops at the
// first failure, so later calls test for the missing piece. Render counts calls and passes the
// wanted ones to DrawNow, whose pixels SaveScreenshot and PixelAt read back from the surface.
OffscreenDisplay::OffscreenDisplay(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("cannot make the offscreen picture: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("cannot make the offscreen renderer: ") + SDL_GetError());
        return;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_);
    frame_->SetTargetSurface(surface_);
    // The game is told the size of the letterboxed viewport, not that of the whole surface.
    PixelRect vp = ViewLayout::Viewport(width_, height_, frame_->letterbox);
    Screen::SetSize(vp.w, vp.h);
}

OffscreenDisplay::~OffscreenDisplay() {
    frame_.reset();  // textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenDisplay::PollEvents() {
    if (frame_) {
        PixelRect vp = ViewLayout::Viewport(width_, height_, frame_->letterbox);
        Screen::SetSize(vp.w, vp.h);
    }
    return true;
}

void OffscreenDisplay::DrawNow() {
    if (!renderer_) return;
    PixelRect vp = ViewLayout::Viewport(width_, height_, frame_->letterbox);
    Screen::SetSize(vp.w, vp.h);
    frame_->Draw(width_, height_);
    // SDL may batch draw commands; flushing makes the pixels arrive in the surface, which is read
    // directly later.
    SDL_RenderFlush(renderer_);
    ++drawn_;
}

void OffscreenDisplay::Render() {
    // Skipped calls count too: with a capture frame of 3, calls 1 and 2 return early, call 3
    // draws, and later ones are skipped again.
    ++renderCalls_;
    if (captureFrame_ > 0 && renderCalls_ != captureFrame_) return;
    DrawNow();
}

bool OffscreenDisplay::SaveScreenshot(const std::string& file) {
    if (!renderer_) return false;
    if (drawn_ == 0) DrawNow();
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img) return false;  // why is logged
    if (img->SavePNG(surface_, file.c_str()) != 0) {
        Log::Error("cannot write the screenshot " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color OffscreenDisplay::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    SDL_LockSurface(surface_);
    // Rows are pitch bytes apart, which may be more than width * 4 because of padding; each
    // ARGB8888 pixel takes 4 bytes.
    Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4);
    SDL_UnlockSurface(surface_);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
