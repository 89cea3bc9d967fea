// What the two position tweens (local position, anchored position) share: their two ends, the
// length of one tween, their settings, and that a Loop round restarts at Form.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/LumoTween.h"

class LumoTweenMoveBase : public LumoTween<engine::Vector3> {
public:
    engine::Vector3 Form{};
    engine::Vector3 To{};
    float MoveTime = 1.0f;  ///< seconds of one tween

    void Configure(const engine::Settings& s) override;

    void Move(engine::Vector3 from, engine::Vector3 to, Style style) { Tween(from, to, MoveTime, style); }

protected:
    engine::Vector3& StartField() override { return Form; }
    engine::Vector3& EndField() override { return To; }
    float Seconds() const override { return MoveTime; }
    /// Loop rounds restart at Form, in either direction.
    engine::Vector3 LoopFrom(engine::Vector3) override { return Form; }
};
