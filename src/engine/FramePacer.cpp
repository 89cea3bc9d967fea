// The pacing of the main loop and its once-a-second statistics line.
#include "engine/FramePacer.h"

#include <cstdio>
#include <thread>

#include "engine/Log.h"

namespace engine {

namespace {
FramePacer::Clock::duration PeriodOf(int fps) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}
}  // namespace

FramePacer::FramePacer(int fps, bool displayWaits, bool logStats)
    : fps_(fps > 0 ? fps : 60),
      period_(PeriodOf(fps_)),
      displayWaits_(displayWaits),
      logStats_(logStats),
      next_(Clock::now()),
      frameStart_(next_),
      statsStart_(next_) {}

void FramePacer::SetFrameRate(int fps) {
    if (fps <= 0 || fps == fps_) return;
    fps_ = fps;
    period_ = PeriodOf(fps);
}

void FramePacer::WaitForFrame() {
    Clock::time_point now = Clock::now();
    if (now < next_) {
        if (!displayWaits_) std::this_thread::sleep_until(next_);
    } else if (now - next_ >= period_ && frames_ > 0) {
        ++late_;
        ++statsLate_;
    }
    frameStart_ = Clock::now();
    if (displayWaits_) {
        // The refresh sets the beat: the next frame is due one period after this one starts.
        next_ = frameStart_ + period_;
    } else {
        next_ += period_;
        // After a long stall (debugger, suspend) do not try to catch up frame by frame.
        if (frameStart_ - next_ > std::chrono::milliseconds(250)) next_ = frameStart_;
    }
}

void FramePacer::FrameDone() {
    const Clock::time_point now = Clock::now();
    ++frames_;
    if (!logStats_) return;
    ++statsFrames_;
    statsBusy_ += now - frameStart_;
    const auto span = now - statsStart_;
    if (span < std::chrono::seconds(1)) return;
    const double seconds = std::chrono::duration<double>(span).count();
    const double busyMs = std::chrono::duration<double, std::milli>(statsBusy_).count() / static_cast<double>(statsFrames_);
    char line[160];
    std::snprintf(line, sizeof line, "frame stats: %lld frames in %.3f s, %lld late, %.2f ms of work per frame",
                  static_cast<long long>(statsFrames_), seconds, static_cast<long long>(statsLate_), busyMs);
    Log::Info(line);
    statsStart_ = now;
    statsFrames_ = 0;
    statsLate_ = 0;
    statsBusy_ = {};
}

}  // namespace engine
