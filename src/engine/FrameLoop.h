// The frame loop as a step per frame, so that a host which owns the loop itself (a browser, which
// calls back once per screen refresh) runs the same frames as the desktop's own `while`.
#pragma once

#include <cstdint>

#include "engine/FramePacer.h"

namespace engine {

class Display;

class FrameLoop {
public:
    /// Frames on `display` until quit, the window closes, or `maxFrames` (-1: no limit) have run.
    /// With pacing, frames are spaced to the target rate on the real clock; `hostWaits`: the host
    /// calls each frame on the screen's refresh itself, so pacing only counts (late frames, statistics).
    FrameLoop(Display& display, int64_t maxFrames, bool paced, bool hostWaits = false);

    /// One turn of the loop: waits for the frame when paced, reads the events and runs the frame.
    /// False (and no frame run) once the loop is over; the host then calls Application::NotifyQuit().
    bool Step();

    int64_t frames() const { return frames_; }

private:
    Display& display_;
    int64_t maxFrames_;
    bool paced_;
    FramePacer pacer_;
    int64_t frames_ = 0;
    bool over_ = false;
};

}  // namespace engine
