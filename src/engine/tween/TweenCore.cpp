// Timing of one tween. Positions are kept in double so 60 frames of 1/60 s make exactly one second.
#include "engine/tween/TweenCore.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// Frame times are floats; a hair of tolerance keeps a 1 s tween from slipping to a 61st frame.
constexpr double kEpsilon = 1e-5;

void Guarded(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // A copy: the callback may kill or replace this very tween while it runs.
    std::function<void()> call = callback;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " callback failed: " + e.what());
    }
}

}  // namespace

void TweenCore::EnsureStarted() {
    if (started_) return;
    started_ = true;
    Startup();
}

void TweenCore::ApplyAt(double position, int loopIndex) {
    float raw = duration > 0.0f ? static_cast<float>(position / duration) : 1.0f;
    if (raw > 1.0f) raw = 1.0f;
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) raw = 1.0f - raw;
    Apply(raw, EaseEvaluate(ease, raw));
}

void TweenCore::Advance(float dt) {
    if (killed_ || complete_ || !playing_) return;
    double step = dt;
    if (delayElapsed_ < delay) {
        delayElapsed_ += step;
        if (delayElapsed_ + kEpsilon < delay) return;
        step = delayElapsed_ - delay;
        delayElapsed_ = delay;
    }
    EnsureStarted();
    position_ += step;
    // Zero-length tweens and endless loops of them play one round per frame at most.
    const bool single = duration <= 0.0f;
    while (position_ + kEpsilon >= duration) {
        const bool lastRound = single || (loops >= 0 && completedLoops_ + 1 >= loops);
        if (lastRound) {
            position_ = duration;
            Finish();
            return;
        }
        ++completedLoops_;
        position_ -= duration;
        if (position_ < 0.0) position_ = 0.0;
    }
    ApplyAt(position_, completedLoops_);
    Guarded(onUpdate, "update");
}

void TweenCore::Finish() {
    // The last round ends at its end, or at its start when a yoyo comes back.
    int lastIndex = loops > 0 ? loops - 1 : completedLoops_;
    ApplyAt(duration, lastIndex);
    complete_ = true;
    Guarded(onUpdate, "update");
    Guarded(onComplete, "completion");
    if (autoKill) killed_ = true;
}

void TweenCore::Complete() {
    if (killed_ || complete_) return;
    EnsureStarted();
    delayElapsed_ = delay;
    position_ = duration;
    Finish();
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    killed_ = true;
}

void TweenCore::Restart() {
    if (killed_) return;
    complete_ = false;
    playing_ = true;
    delayElapsed_ = 0.0;
    position_ = 0.0;
    completedLoops_ = 0;
    if (started_ && delay <= 0.0f) ApplyAt(0.0, 0);
}

}  // namespace engine
