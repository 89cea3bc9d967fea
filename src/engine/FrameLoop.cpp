// One turn of the frame loop, shared by the desktop's loop and the browser's per-refresh callback.
#include "engine/FrameLoop.h"

#include <string>

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/QuitSignals.h"

namespace engine {

// Runs one frame per Step and remembers the end in over_, so later calls keep returning false.
// Quit and frame limit are checked before the wait, signals and window events after it.
FrameLoop::FrameLoop(Display& display, int64_t maxFrames, bool paced, bool hostWaits)
    : display_(display),
      maxFrames_(maxFrames),
      paced_(paced),
      pacer_(Application::targetFrameRate(), hostWaits || display.WaitsForRefresh(Application::targetFrameRate()),
             Application::frameStats()) {
    Application::SetDisplay(&display);
}

bool FrameLoop::Step() {
    if (over_) return false;
    // With maxFrames 3, the fourth call finds frames_ at 3 and ends the loop; 0 runs no frame.
    if (Application::quitRequested() || (maxFrames_ >= 0 && frames_ >= maxFrames_)) {
        over_ = true;
        return false;
    }
    if (paced_) {
        pacer_.SetFrameRate(Application::targetFrameRate());
        pacer_.WaitForFrame();
    }
    if (int signal = QuitSignals::Received()) {
        Log::Info(std::string(QuitSignals::Name(signal)) + " received: the game saves and quits");
        over_ = true;
        return false;
    }
    if (!display_.PollEvents()) {
        over_ = true;
        return false;
    }
    // The frame gets its nominal length, not a measured one: at 60 fps that is 1/60 s, however
    // late it starts.
    Application::RunFrame(1.0f / static_cast<float>(Application::targetFrameRate()));
    if (paced_) pacer_.FrameDone();
    ++frames_;
    return true;
}

}  // namespace engine
