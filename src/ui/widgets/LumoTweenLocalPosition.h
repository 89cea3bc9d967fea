// Moves its own object's local position between two points.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/DoTweener.h"

namespace engine {
class Transform;
}

class LumoTweenLocalPosition : public DoTweener {
    ENGINE_COMPONENT("LumoTweenLocalPosition")
public:
    engine::Vector3 Form{};
    engine::Vector3 To{};
    float MoveTime = 1.0f;  ///< seconds of one tween
    engine::Transform* my = nullptr;

    void DoAwake() override;
    void PlayForward() override;
    void PlayReverse() override;
    void StartValue() override;
    void EndValue() override;
    void Configure(const engine::Settings& s) override;

    void Move(engine::Vector3 from, engine::Vector3 to, Style style);
};
