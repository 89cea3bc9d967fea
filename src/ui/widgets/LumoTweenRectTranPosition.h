// Moves its own canvas rectangle's anchored position (with depth) between two points, on unscaled
// time so it also moves while the game is paused by a time scale of 0.
#pragma once

#include "ui/widgets/LumoTweenMoveBase.h"

namespace engine {
class RectTransform;
}

class LumoTweenRectTranPosition : public LumoTweenMoveBase {
    ENGINE_COMPONENT("LumoTweenRectTranPosition")
public:
    engine::RectTransform* my = nullptr;

    void DoAwake() override;

protected:
    bool HasProperty() override { return my != nullptr; }
    engine::Vector3 Value() override;
    void Put(engine::Vector3 v) override;
    engine::Tweener TweenTo(engine::Vector3 v, float seconds) override;
    /// Repeatedly tweens to its end a second time, so it stays there.
    engine::Vector3 BackTo(engine::Vector3, engine::Vector3 to) override { return to; }
};
