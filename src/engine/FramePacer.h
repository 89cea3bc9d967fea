// Spacing of frames on the real clock: a sleep to the next frame's time, or nothing when the display's
// present already waits for the screen's refresh (vsync at the target rate). Counts late frames and,
// when asked, logs the frame rate, the late frames and the work per frame once a second.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `fps` frames per second; `displayWaits`: the display's present blocks until the refresh.
    FramePacer(int fps, bool displayWaits, bool logStats);

    /// The rate may change while the loop runs (the game asks for its own).
    void SetFrameRate(int fps);
    /// Before a frame: waits until it is due. A frame that starts a whole frame or more after it was
    /// due counts as late (a frame the screen missed).
    void WaitForFrame();
    /// After a frame's work.
    void FrameDone();

    int64_t lateFrames() const { return late_; }
    int64_t frames() const { return frames_; }

private:
    int fps_;
    Clock::duration period_;
    bool displayWaits_;
    bool logStats_;
    Clock::time_point next_;
    Clock::time_point frameStart_;
    int64_t late_ = 0;
    int64_t frames_ = 0;
    // The current second of statistics.
    Clock::time_point statsStart_;
    int64_t statsFrames_ = 0;
    int64_t statsLate_ = 0;
    Clock::duration statsBusy_{};
};

}  // namespace engine
