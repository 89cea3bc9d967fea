// Moves its own canvas rectangle's anchored position (with depth) between two points, on unscaled
// time so it also moves while the game is paused by a time scale of 0.
#pragma once

#include "ui/widgets/LumoTweenFormTo.h"

namespace engine {
class RectTransform;
}

class LumoTweenRectTranPosition : public LumoTweenFormTo {
    ENGINE_COMPONENT("LumoTweenRectTranPosition")
public:
    engine::RectTransform* my = nullptr;

    void DoAwake() override;

    void Move(engine::Vector3 from, engine::Vector3 to, Style style) { Tween(from, to, MoveTime, style); }

protected:
    bool HasProperty() override { return my != nullptr; }
    engine::Vector3 Value() override;
    void Put(engine::Vector3 v) override;
    engine::Tweener TweenTo(engine::Vector3 v, float seconds) override;
    /// Repeatedly tweens to its end a second time, so it stays there.
    engine::Vector3 BackTo(engine::Vector3, engine::Vector3 to) override { return to; }
};
