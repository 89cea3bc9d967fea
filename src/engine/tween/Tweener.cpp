// Handle operations; each forwards to the tween when there is one.
#include "engine/tween/Tweener.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Changes the TweenCore held by shared pointer, so copies of a handle all steer the same tween.
// Delay and loops are taken only until the core has started, while ease, callbacks and the other
// settings are written whenever they are called. An Unset ease is swapped for TweenManager's
// default at the time of this call.
Tweener& Tweener::SetEase(Ease e) {
    if (core_) core_->ease = e == Ease::Unset ? TweenManager::defaultEase : e;
    return *this;
}

Tweener& Tweener::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tweener& Tweener::SetUpdate(bool isIndependentUpdate) {
    if (core_) core_->independentUpdate = isIndependentUpdate;
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    if (core_ && !core_->started()) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (core_ && !core_->started()) {
        // Every negative count is stored as -1 and zero as one round: -5 becomes -1, 0 becomes 1,
        // 3 stays 3.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetLink(GameObject* obj) {
    if (!core_) return *this;
    // A destroyed object ends the tween at once and is not stored; a null one passes this test and
    // clears the link.
    if (obj && obj->destroyed()) {
        core_->Kill();
        return *this;
    }
    core_->link = obj;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

void Tweener::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

void Tweener::Complete() {
    if (core_) core_->Complete();
}

void Tweener::Pause() {
    if (core_) core_->Pause();
}

void Tweener::Play() {
    if (core_) core_->Play();
}

void Tweener::Restart() {
    if (core_) core_->Restart();
}

}  // namespace engine
