// Moves its own object's local position between two points.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/LumoTween.h"

namespace engine {
class Transform;
}

class LumoTweenLocalPosition : public LumoTween<engine::Vector3> {
    ENGINE_COMPONENT("LumoTweenLocalPosition")
public:
    engine::Vector3 Form{};
    engine::Vector3 To{};
    float MoveTime = 1.0f;  ///< seconds of one tween
    engine::Transform* my = nullptr;

    void DoAwake() override;
    void Configure(const engine::Settings& s) override;

    void Move(engine::Vector3 from, engine::Vector3 to, Style style) { Tween(from, to, MoveTime, style); }

protected:
    bool HasProperty() override { return my != nullptr; }
    engine::Vector3 Value() override;
    void Put(engine::Vector3 v) override;
    engine::Tweener TweenTo(engine::Vector3 v, float seconds) override;
    engine::Vector3& StartField() override { return Form; }
    engine::Vector3& EndField() override { return To; }
    float Seconds() const override { return MoveTime; }
    /// Loop rounds restart at Form, Repeatedly comes back to Form, in either direction.
    engine::Vector3 LoopFrom(engine::Vector3) override { return Form; }
    engine::Vector3 BackTo(engine::Vector3, engine::Vector3) override { return Form; }
};
