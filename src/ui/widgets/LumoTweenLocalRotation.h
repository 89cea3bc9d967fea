// Turns its own object between two sets of Euler angles (the z angle; the shortest way round).
// It plays forward once per component: the tween it starts is kept in `mtweener`.
#pragma once

#include "ui/widgets/LumoTweenFormTo.h"

namespace engine {
class Transform;
}

class LumoTweenLocalRotation : public LumoTweenFormTo {
    ENGINE_COMPONENT("LumoTweenLocalRotation")
public:
    engine::Transform* my = nullptr;
    engine::Tweener mtweener;  ///< the last tween started; none until the first play

    void DoAwake() override;
    void PlayForward() override;

    void Rotate(engine::Vector3 from, engine::Vector3 to, Style style) { Tween(from, to, MoveTime, style); }

protected:
    bool HasProperty() override { return my != nullptr; }
    engine::Vector3 Value() override;
    void Put(engine::Vector3 e) override;
    engine::Tweener TweenTo(engine::Vector3 e, float seconds) override;
    /// Repeatedly comes back to Form, in either direction.
    engine::Vector3 BackTo(engine::Vector3, engine::Vector3) override { return Form; }
};
