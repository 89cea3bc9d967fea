// Moves its own object's local position between two points.
#pragma once

#include "ui/widgets/LumoTweenFormTo.h"

namespace engine {
class Transform;
}

class LumoTweenLocalPosition : public LumoTweenFormTo {
    ENGINE_COMPONENT("LumoTweenLocalPosition")
public:
    engine::Transform* my = nullptr;

    void DoAwake() override;

    void Move(engine::Vector3 from, engine::Vector3 to, Style style) { Tween(from, to, MoveTime, style); }

protected:
    bool HasProperty() override { return my != nullptr; }
    engine::Vector3 Value() override;
    void Put(engine::Vector3 v) override;
    engine::Tweener TweenTo(engine::Vector3 v, float seconds) override;
    /// Repeatedly comes back to Form, in either direction.
    engine::Vector3 BackTo(engine::Vector3, engine::Vector3) override { return Form; }
};
