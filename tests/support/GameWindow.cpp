// The in-process game window of the window tests.
#include "support/GameWindow.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/CanvasClicks.h"
#include "support/RunCommand.h"

namespace testsupport {

// Runs the game in the test process, shows it in a window on a virtual X server and clicks in it
// through xdotool. Open comes first, since it finds the window id without which Click refuses;
// StartGame then loads the first scene and steps frames. The waiting and clicking methods all
// advance the game through Frame, which takes in window events before each step.
std::string GameWindow::MissingTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : " ") + tool;
    return missing.empty() ? missing : missing + " not installed (scripts/setup-deps installs it)";
}

GameWindow::~GameWindow() {
    // The application was given a plain pointer, so it is cleared before window_ is destroyed.
    // Members go in reverse order, the window before its X server.
    if (window_) engine::Application::SetDisplay(nullptr);
}

bool GameWindow::Open(const std::string& title, int width, int height, std::string& error) {
    display_ = std::make_unique<VirtualDisplay>();
    if (!display_->ok()) {
        error = "Xvfb did not start";
        return false;
    }
    // SDL reads these when it starts up, so they are set before the window is made.
    setenv("DISPLAY", display_->name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    window_ = std::make_unique<engine::SdlWindowDisplay>(title, width, height);
    if (!window_->ok()) {
        error = "the window did not open";
        window_.reset();
        return false;
    }
    width_ = width;
    height_ = height;
    engine::Application::SetDisplay(window_.get());
    // Found once, before any click: on a busy machine the search is slow, and the game would play on
    // meanwhile.
    wid_ = WindowId(display_->env(), title);
    if (wid_.empty()) error = "xdotool does not find the window";
    return !wid_.empty();
}

bool GameWindow::StartGame(const std::function<bool()>& also, int frames) {
    if (!engine::SceneManager::LoadScene(0)) return false;
    // The controller is checked before `also`, so `also` may use it.
    return FrameUntil([&] { return engine::SceneManager::activeSceneIndex() == 1 && GameController::_instance && (!also || also()); },
                      frames);
}

void GameWindow::Frame() {
    if (window_) window_->PollEvents();
    engine::Application::RunFrame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
}

bool GameWindow::FrameUntil(const std::function<bool()>& done, int frames) {
    // `done` is asked before each frame, so a condition that already holds runs none, and once
    // more at the end; it should bear repeated calls.
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
}

bool GameWindow::Click(int x, int y) {
    if (wid_.empty()) return false;
    // The pause between move and click is xdotool's own, so frames go on meanwhile.
    ChildProcess click(env() + "exec xdotool mousemove --window " + wid_ + " " + std::to_string(x) + " " + std::to_string(y) +
                       " sleep 0.1 click 1");
    // The click arrives between frames; ten seconds is plenty for xdotool on a busy machine.
    for (int i = 0; i < 600 && click.Running(); ++i) Frame();
    return !click.Running();
}

bool GameWindow::ClickOn(const engine::Component* element) {
    engine::Vector2 at;
    if (!element || !ScreenPointOf(*element->gameObject(), at)) return false;
    // Canvas points count y from the bottom, window pixels from the top: in a 960 high window, y
    // 200 becomes 760.
    return Click(static_cast<int>(at.x), height_ - static_cast<int>(at.y));
}

bool GameWindow::ClickVideoClose() {
    // At a width of 540 the scale is 0.5, so the click lands at (445, 55).
    const float scale = static_cast<float>(width_) / 1080.0f;
    return Click(width_ - static_cast<int>(190.0f * scale), static_cast<int>(110.0f * scale));
}

}  // namespace testsupport
