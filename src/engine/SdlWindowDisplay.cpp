// SDL window, event pump and pointer feed. Window pixels map to screen pixels with origin bottom-left.
#include "engine/SdlWindowDisplay.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {

SdlWindowDisplay::SdlWindowDisplay(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no video device: ") + SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    int w = width, h = height;
    SDL_GetWindowSize(window_, &w, &h);
    Screen::SetSize(w, h);
}

SdlWindowDisplay::~SdlWindowDisplay() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowDisplay::PollEvents() {
    if (!window_) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Screen::SetSize(w, h);
    auto toScreen = [&](int x, int y) { return Vector2{static_cast<float>(x), static_cast<float>(h - y)}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::FeedPointerDown(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::FeedPointerUp(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedPointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                Input::FeedPointerDown({e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)});
                break;
            case SDL_FINGERUP:
                Input::FeedPointerUp({e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)});
                break;
            case SDL_FINGERMOTION:
                Input::FeedPointerMove({e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: Application::SetPaused(false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    return true;
}

void SdlWindowDisplay::Render() {
    if (!renderer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (painter) {
        painter(renderer_, w, h);
    } else {
        SDL_SetRenderDrawColor(renderer_, 120, 190, 235, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
