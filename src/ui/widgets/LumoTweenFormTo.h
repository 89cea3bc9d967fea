// What the tweens set by Form, To and MoveTime share (the local position, the anchored position and
// the rotation): those settings as their two ends and the length of one tween, and that a Loop round
// restarts at Form.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/LumoTween.h"

class LumoTweenFormTo : public LumoTween<engine::Vector3> {
public:
    engine::Vector3 Form{};
    engine::Vector3 To{};
    float MoveTime = 1.0f;  ///< seconds of one tween

    void Configure(const engine::Settings& s) override;

protected:
    engine::Vector3& StartField() override { return Form; }
    engine::Vector3& EndField() override { return To; }
    float Seconds() const override { return MoveTime; }
    /// Loop rounds restart at Form, in either direction.
    engine::Vector3 LoopFrom(engine::Vector3) override { return Form; }
};
