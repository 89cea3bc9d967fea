// One running tween: timing, ease, loops, callbacks and the object whose life it is tied to. The
// value it drives is the business of a subclass (ValueTween, ShakeTween).
#pragma once

#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

/// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Unset;         ///< Unset is replaced by the manager's default when added
    int loops = 1;                   ///< rounds to play; -1 plays forever
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;            ///< discarded once complete (otherwise kept, and can restart)
    bool independentUpdate = false;  ///< runs on unscaled time, so a time scale of 0 does not stop it
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    GameObject* link = nullptr;      ///< killed without callbacks when this object is destroyed
    const void* target = nullptr;    ///< what is tweened (a transform or component), for kill by target

    // State.
    bool killed() const { return killed_; }
    bool complete() const { return complete_; }
    bool playing() const { return playing_ && !killed_ && !complete_; }
    bool started() const { return started_; }
    /// Seconds played in the current round (delay excluded).
    float elapsed() const { return static_cast<float>(position_); }
    int completedLoops() const { return completedLoops_; }

    /// Moves the tween on by `dt` seconds; runs the update and completion callbacks.
    void Advance(float dt);
    /// Jumps to the end and completes (completion callback included, even for endless loops).
    void Complete();
    /// Stops for good; with `complete` it first jumps to the end and runs the completion.
    void Kill(bool complete = false);
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    /// Back to the start (delay included) and playing; a kept, completed tween plays again.
    void Restart();

protected:
    /// Reads the start value; called once, when the delay is over.
    virtual void Startup() {}
    /// Puts the value for linear progress `raw` in the round and its eased progress `eased`.
    virtual void Apply(float raw, float eased) = 0;

private:
    void EnsureStarted();
    void ApplyAt(double position, int loopIndex);
    void Finish();

    bool killed_ = false;
    bool complete_ = false;
    bool playing_ = true;
    bool started_ = false;
    double delayElapsed_ = 0.0;
    double position_ = 0.0;
    int completedLoops_ = 0;
};

}  // namespace engine
