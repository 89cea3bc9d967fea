// Turns its own object between two sets of Euler angles (the z angle; the shortest way round).
// It plays forward once per component: the tween it starts is kept in `mtweener`.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/DoTweener.h"

namespace engine {
class Transform;
}

class LumoTweenLocalRotation : public DoTweener {
    ENGINE_COMPONENT("LumoTweenLocalRotation")
public:
    engine::Vector3 Form{};
    engine::Vector3 To{};
    float MoveTime = 1.0f;  ///< seconds of one tween
    engine::Transform* my = nullptr;
    engine::Tweener mtweener;  ///< the last tween started; none until the first play

    void DoAwake() override;
    void PlayForward() override;
    void PlayReverse() override;
    void StartValue() override;
    void EndValue() override;
    void Configure(const engine::Settings& s) override;

    void Rotate(engine::Vector3 from, engine::Vector3 to, Style style);
};
