// Handle of a tween, as the shortcuts return it. Settings chain (`DOScale(...).SetEase(e).OnComplete(f)`);
// an empty handle, or one whose tween is gone, ignores every call, so holding one is always safe.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class GameObject;

class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    /// Holds a tween (running or not).
    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tweener& o) const { return core_ == o.core_; }

    Tweener& SetEase(Ease ease);
    Tweener& SetAutoKill(bool autoKill = true);
    /// With true the tween runs on unscaled time, independent of the time scale.
    Tweener& SetUpdate(bool isIndependentUpdate);
    Tweener& SetDelay(float seconds);
    /// `loops` rounds (-1: endless); the completion runs after the last.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Ties the tween to an object: destroying the object kills the tween without callbacks.
    Tweener& SetLink(GameObject* obj);
    Tweener& OnComplete(std::function<void()> callback);
    Tweener& OnUpdate(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void Restart();

    /// Not killed (running, paused, or complete and kept).
    bool IsActive() const { return core_ && !core_->killed(); }
    bool IsPlaying() const { return core_ && core_->playing(); }
    bool IsComplete() const { return core_ && core_->complete(); }
    float Duration() const { return core_ ? core_->duration : 0.0f; }
    float Elapsed() const { return core_ ? core_->elapsed() : 0.0f; }
    Ease ease() const { return core_ ? core_->ease : Ease::Unset; }
    bool autoKill() const { return core_ && core_->autoKill; }
    bool isIndependentUpdate() const { return core_ && core_->independentUpdate; }
    const void* target() const { return core_ ? core_->target : nullptr; }

    TweenCore* core() const { return core_.get(); }

private:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
