// Where frames go: an SDL window, an offscreen surface, or nowhere (pure logic).
#pragma once

#include <string>

namespace engine {

class Display {
public:
    virtual ~Display() = default;
    /// Reads window and input events; false once the player closed the window.
    virtual bool PollEvents() = 0;
    /// Draws the current frame.
    virtual void Render() = 0;
    /// Writes the last frame to a PNG file; false when this display cannot.
    virtual bool SaveScreenshot(const std::string& /*file*/) { return false; }
    virtual bool IsHeadless() const { return true; }
    /// True when presenting a frame waits for the screen's refresh and the refresh runs at `fps`, so
    /// the frame loop need not sleep.
    virtual bool WaitsForRefresh(int /*fps*/) const { return false; }
};

/// No window and no drawing: frames run back to back.
class HeadlessDisplay final : public Display {
public:
    bool PollEvents() override { return true; }
    void Render() override {}
};

}  // namespace engine
