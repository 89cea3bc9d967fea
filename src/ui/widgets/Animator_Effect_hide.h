// A one-shot effect: it replays its animator's state each time it is switched on, and switches its
// object off when the animation says it is done or when it is disabled.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace CommonWorkFlow {

class Animator_Effect_hide : public engine::Component {
    ENGINE_COMPONENT("Animator_Effect_hide")
public:
    engine::Animator* mAnim = nullptr;

    void OnAnimatonFinish();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimationEvent(const std::string& function) override;

private:
    void SwitchOff();
};

}  // namespace CommonWorkFlow
