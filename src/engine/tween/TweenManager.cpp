// The running list. Registration with the frame loop happens once per process: the loop's hooks
// and the world outlive Application::Reset, and so does this manager.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Application::AddLateHook([](float dt) { Instance().Update(dt, Time::unscaledDeltaTime()); });
    World::Get().AddDestroyListener([](GameObject* obj) { Instance().OnObjectDestroyed(obj); });
}

Tweener TweenManager::Add(std::shared_ptr<TweenCore> core) {
    if (!core) return {};
    if (core->ease == Ease::Unset) core->ease = defaultEase;
    if (core->link && core->link->destroyed()) {
        core->Kill();
        return Tweener(std::move(core));
    }
    tweens_.push_back(core);
    return Tweener(std::move(core));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    updating_ = true;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];  // kept alive while its callbacks run
        if (t->killed()) continue;
        if (t->link && t->link->destroyed()) {
            t->Kill();
            continue;
        }
        try {
            t->Advance(t->independentUpdate ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            // A setter that throws would throw every frame: the tween is dropped.
            Log::Error(std::string("tween failed and was dropped: ") + e.what());
            t->Kill();
        }
    }
    updating_ = false;
    Prune();
}

void TweenManager::Prune() {
    // Killed tweens go; so does a kept, completed tween that nobody holds a handle to any more:
    // nothing could restart it, and keeping each would grow the list without bound.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<TweenCore>& t) {
                                     return t->killed() || (t->complete() && t.use_count() == 1);
                                 }),
                  tweens_.end());
}

int TweenManager::Kill(const void* targetOrObject, bool complete) {
    if (!targetOrObject) return 0;
    int killed = 0;
    // A copy: completions run by `complete` may start or kill other tweens.
    std::vector<std::shared_ptr<TweenCore>> list = tweens_;
    for (auto& t : list) {
        if (t->killed() || (t->target != targetOrObject && t->link != targetOrObject)) continue;
        t->Kill(complete);
        ++killed;
    }
    if (!updating_) Prune();
    return killed;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->Kill();
    if (!updating_) tweens_.clear();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed(); }));
}

int TweenManager::CountOn(const void* targetOrObject) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed() && (t->target == targetOrObject || t->link == targetOrObject);
    }));
}

void TweenManager::OnObjectDestroyed(GameObject* obj) {
    if (!obj) {
        // The whole world goes (process end, a test's reset): nothing may outlive it.
        KillAll();
        return;
    }
    for (auto& t : tweens_)
        if (t->link == obj) t->Kill();
}

}  // namespace engine
