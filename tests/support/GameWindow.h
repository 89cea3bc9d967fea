// The game's world run inside the test process and shown in a real window under a virtual X server,
// for the window tests that read the game's state between clicks: frames on the real clock, so that
// xdotool's clicks arrive between them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/SdlWindowDisplay.h"
#include "support/ChildProcess.h"

namespace engine {
class Component;
}

namespace testsupport {

class GameWindow {
public:
    /// The tools the window needs that are missing, space separated (empty when all are there).
    static std::string MissingTools();

    GameWindow() = default;
    /// Takes the window off the application again.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Starts the X server, opens a `width` x `height` window called `title` on it as the
    /// application's display and finds it for xdotool; false (with `error`) when something does not
    /// come up.
    bool Open(const std::string& title, int width, int height, std::string& error);
    /// Loads the loading scene and runs frames until the game scene has its game object and
    /// `also` holds; false when that does not come within `frames`.
    bool StartGame(const std::function<bool()>& also = {}, int frames = 900);

    /// One frame of 1/60 s, after the window's events.
    void Frame();
    /// Frames until `done` holds, for at most `frames`; whether it holds.
    bool FrameUntil(const std::function<bool()>& done, int frames);
    /// A left click at window pixel (x, y), with frames running until xdotool has sent it.
    bool Click(int x, int y);
    /// A click in the middle of a canvas element; false when it is not on a canvas.
    bool ClickOn(const engine::Component* element);
    /// A click on the close button of the stand-in video: 190 x 110 reference units in from the top
    /// right corner of the 1080 x 1920 picture.
    bool ClickVideoClose();

    /// "DISPLAY=:N " to put before a command.
    std::string env() const { return display_ ? display_->env() : std::string(); }
    engine::SdlWindowDisplay* window() const { return window_.get(); }

private:
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<engine::SdlWindowDisplay> window_;
    std::string wid_;
    int width_ = 0, height_ = 0;
};

}  // namespace testsupport
