// Turns its own object between two sets of Euler angles (the z angle; the shortest way round).
// It plays forward once per component: the tween it starts is kept in `mtweener`.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/LumoTween.h"

namespace engine {
class Transform;
}

class LumoTweenLocalRotation : public LumoTween<engine::Vector3> {
    ENGINE_COMPONENT("LumoTweenLocalRotation")
public:
    engine::Vector3 Form{};
    engine::Vector3 To{};
    float MoveTime = 1.0f;  ///< seconds of one tween
    engine::Transform* my = nullptr;
    engine::Tweener mtweener;  ///< the last tween started; none until the first play

    void DoAwake() override;
    void PlayForward() override;
    void Configure(const engine::Settings& s) override;

    void Rotate(engine::Vector3 from, engine::Vector3 to, Style style) { Tween(from, to, MoveTime, style); }

protected:
    bool HasProperty() override { return my != nullptr; }
    engine::Vector3 Value() override;
    void Put(engine::Vector3 e) override;
    engine::Tweener TweenTo(engine::Vector3 e, float seconds) override;
    engine::Vector3& StartField() override { return Form; }
    engine::Vector3& EndField() override { return To; }
    float Seconds() const override { return MoveTime; }
    /// Loop rounds restart at Form, Repeatedly comes back to Form, in either direction.
    engine::Vector3 LoopFrom(engine::Vector3) override { return Form; }
    engine::Vector3 BackTo(engine::Vector3, engine::Vector3) override { return Form; }
};
