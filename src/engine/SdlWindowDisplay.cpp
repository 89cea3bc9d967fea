// SDL window, event pump and pointer feed. Events are mapped from window coordinates into the
// letterboxed viewport, whose size is the screen size the game sees.
#include "engine/SdlWindowDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/ImageLibrary.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ViewLayout.h"

namespace engine {
namespace {

// True when the renderer is OpenGL drawn by a CPU rasteriser (Mesa's llvmpipe and kin, as under a
// virtual X server): SDL's own software renderer then does the same work for a fraction of the time,
// without a pool of rasteriser threads.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return true;
    return false;
}

/// A graphics device the system's OpenGL could draw with (a DRM node, or NVIDIA's own). Without
/// one, OpenGL runs on the CPU, and probing it only to find so leaves its libraries and its pool of
/// rasteriser threads behind (some 60 MiB and 30 threads for the rest of the game).
bool HasGraphicsDevice() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

}  // namespace

SdlWindowDisplay::SdlWindowDisplay(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no video device: ") + SDL_GetError());
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    visible_ = !name.empty() && name != "offscreen" && name != "dummy";
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The software renderer presents straight through the window system's shared pixels, not through
    // a texture of a GL renderer (settings of the player's environment win).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // the player's environment wins
    if (!chosen && !HasGraphicsDevice()) {
        Log::Info("display: no graphics device here; using the software renderer");
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (renderer_ && !chosen && OnSoftwareGl(renderer_)) {
        Log::Info("display: OpenGL is drawn on the CPU here; using the software renderer");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return;
    }
    // Vsync paces the loop only where the screen refreshes at the game's rate; elsewhere the loop sleeps.
    SDL_DisplayMode mode;
    if (Application::vSyncCount() > 0 && SDL_GetWindowDisplayMode(window_, &mode) == 0 &&
        std::abs(mode.refresh_rate - Application::targetFrameRate()) <= 1)
        SDL_RenderSetVSync(renderer_, 1);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        refreshRate_ = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_);
    UpdateLayout();
}

SdlWindowDisplay::~SdlWindowDisplay() {
    frame_.reset();  // textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowDisplay::UpdateLayout() {
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    else { outputW_ = windowW_; outputH_ = windowH_; }
    windowW_ = windowW_ > 0 ? windowW_ : 1;
    windowH_ = windowH_ > 0 ? windowH_ : 1;
    PixelRect vp = ViewLayout::Viewport(outputW_, outputH_, frame_ ? frame_->letterbox : true);
    Screen::SetSize(vp.w, vp.h);
}

Vector2 SdlWindowDisplay::ToScreen(float wx, float wy) const {
    PixelRect vp = ViewLayout::Viewport(outputW_, outputH_, frame_ ? frame_->letterbox : true);
    float px = wx * static_cast<float>(outputW_) / static_cast<float>(windowW_);
    float py = wy * static_cast<float>(outputH_) / static_cast<float>(windowH_);
    return {px - static_cast<float>(vp.x), static_cast<float>(vp.h) - (py - static_cast<float>(vp.y))};
}

bool SdlWindowDisplay::PollEvents() {
    if (!window_) return false;
    UpdateLayout();
    SDL_Event e;
    auto finger = [&](float x, float y) { return ToScreen(x * static_cast<float>(windowW_), y * static_cast<float>(windowH_)); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::FeedPointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::FeedPointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::FeedPointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN: Input::FeedPointerDown(finger(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERUP: Input::FeedPointerUp(finger(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERMOTION: Input::FeedPointerMove(finger(e.tfinger.x, e.tfinger.y)); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && e.key.keysym.sym >= 0 && e.key.keysym.sym < 128) Input::FeedKeyDown(static_cast<char>(e.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Application::SetPaused(false);
                        if (frame_) frame_->Invalidate();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateLayout();
                        if (frame_) frame_->Invalidate();  // the window's pixels may be new
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (frame_) frame_->Invalidate();
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    return true;
}

bool SdlWindowDisplay::WaitsForRefresh(int fps) const { return vsync_ && std::abs(refreshRate_ - fps) <= 1; }

void SdlWindowDisplay::Render() {
    if (!renderer_) return;
    // Nobody sees a minimised or hidden window: no drawing, no presenting.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The software renderer draws into the window's pixels; turned pictures go there directly. The
    // window makes new pixels when it is resized, so they are asked for every frame.
    if (software_ && frame_) {
        SDL_Surface* pixels = SDL_GetWindowSurface(window_);
        const bool direct = pixels && (pixels->format->format == SDL_PIXELFORMAT_ARGB8888 || pixels->format->format == SDL_PIXELFORMAT_RGB888);
        frame_->SetTargetSurface(direct ? pixels : nullptr);
    }
    if (painter) {
        painter(renderer_, w, h);
        if (frame_) frame_->Invalidate();  // the next frame of the game is drawn whole
    } else if (frame_) {
        frame_->Draw(w, h);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlWindowDisplay::SaveScreenshot(const std::string& file) {
    const ImageLibrary* img = ImageLibrary::Get();
    if (!renderer_ || !img) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // The back buffer holds the last frame until the next one is drawn.
    if (frame_ && !painter) frame_->Draw(w, h);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              img->SavePNG(s, file.c_str()) == 0;
    if (!ok) Log::Error("cannot write the screenshot " + file + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
