// Moves its own canvas rectangle's anchored position (with depth) between two points, on unscaled
// time so it also moves while the game is paused by a time scale of 0.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/DoTweener.h"

namespace engine {
class RectTransform;
}

class LumoTweenRectTranPosition : public DoTweener {
    ENGINE_COMPONENT("LumoTweenRectTranPosition")
public:
    engine::Vector3 Form{};
    engine::Vector3 To{};
    float MoveTime = 1.0f;  ///< seconds of one tween
    engine::RectTransform* my = nullptr;

    void DoAwake() override;
    void PlayForward() override;
    void PlayReverse() override;
    void StartValue() override;
    void EndValue() override;
    void Configure(const engine::Settings& s) override;

    void Move(engine::Vector3 from, engine::Vector3 to, Style style);
};
