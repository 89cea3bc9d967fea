// One-shot effect object.
#include "ui/widgets/Animator_Effect_hide.h"

#include "engine/GameObject.h"
#include "engine/render/Animation.h"

namespace CommonWorkFlow {

void Animator_Effect_hide::Awake() {
    // The host's animator records nothing, so there is no recording to stop.
    mAnim = GetComponent<engine::Animator>();
}

void Animator_Effect_hide::OnEnable() {
    // The current state again from its start.
    if (mAnim) mAnim->Play(mAnim->currentState);
}

void Animator_Effect_hide::OnDisable() { SwitchOff(); }

void Animator_Effect_hide::OnAnimatonFinish() { SwitchOff(); }

void Animator_Effect_hide::SwitchOff() {
    if (gameObject()->destroyed()) return;
    gameObject()->SetActive(false);
}

void Animator_Effect_hide::OnAnimationEvent(const std::string& function) {
    if (function == "OnAnimatonFinish") OnAnimatonFinish();
}

}  // namespace CommonWorkFlow
