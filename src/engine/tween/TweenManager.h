// Runs every tween once per frame, after the components' late updates: scaled tweens on the
// frame's delta time, independent ones on unscaled time. Tweens tied to an object die with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {

class GameObject;
class TweenCore;

class TweenManager {
public:
    /// The one manager; the first call hooks it into the frame loop and the world's destruction.
    static TweenManager& Instance();

    static inline Ease defaultEase = Ease::OutQuad;  ///< ease of a tween that sets none
    static inline bool defaultAutoKill = true;

    /// Takes a new tween into the running list (defaults applied). A tween tied to an object that
    /// is already destroyed is killed at once and never runs.
    Tweener Add(std::shared_ptr<TweenCore> core);

    /// One pass: every tween listed when the pass starts moves on; tweens started by callbacks
    /// during the pass begin on the next frame.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// Kills the tweens whose target, or whose tied object, is `targetOrObject`; with `complete` they
    /// jump to their end first and run their completion. Returns how many were killed.
    int Kill(const void* targetOrObject, bool complete = false);
    /// Kills every tween, no callbacks run.
    void KillAll();
    /// Tweens not killed (running, paused or kept after completion).
    int ActiveCount() const;
    /// Tweens on `targetOrObject` (target or tied object) that are not killed.
    int CountOn(const void* targetOrObject) const;

private:
    TweenManager();
    void OnObjectDestroyed(GameObject* obj);
    void Prune();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool updating_ = false;
};

}  // namespace engine
