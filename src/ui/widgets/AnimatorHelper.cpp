// Animator direction by "snSpeed": 1 forward, -1 backward, 0 stopped.
#include "ui/widgets/AnimatorHelper.h"

#include "engine/Instantiate.h"

namespace CommonWorkFlow {

// Plays named animator states at a speed kept in the animator's own float parameter, and relays
// two animation events to callbacks. Awake has to run first: until it has found the animator,
// speed changes and plays have no effect. A speed change writes the parameter and then derives the
// cached direction from it, while starting a state leaves the speed alone.
AnimatorHelper::AnimatorHelper() { aEvent.function = "OnAnimationClipFinish"; }

void AnimatorHelper::Configure(const engine::Settings& s) {
    manimationName = engine::ReadString(s, "manimationName", manimationName);
}

void AnimatorHelper::Awake() {
    mAnimator = GetComponent<engine::Animator>();
    overrideController.runtimeAnimatorController = mAnimator;
    SetSpeed(0.0f);
}

void AnimatorHelper::SetSpeed(float speed) {
    if (mAnimator) mAnimator->SetFloat(kSpeedParameter, speed);
    // The direction is read back from the animator, not taken from the argument, so without an
    // animator it is Stop whatever speed was asked for.
    Statue = PlayingMode();
}

void AnimatorHelper::PlayState(const std::string& name) {
    if (!mAnimator) return;
    mAnimator->Play(name);
    currentClip = name;
}

void AnimatorHelper::OnAnimationClipFinish() {
    if (OnAnimationFinish) OnAnimationFinish();
}

void AnimatorHelper::AnimationFunc1() {
    if (AnimationFunc_1) AnimationFunc_1();
}

void AnimatorHelper::AnimationPlay(const std::string& animationName) {
    SetSpeed(1.0f);
    PlayState(animationName);
}

void AnimatorHelper::AnimationPlay() { AnimationPlay(manimationName); }

void AnimatorHelper::AnimationPlayBack() {
    SetSpeed(-1.0f);
    PlayState(manimationName);
}

void AnimatorHelper::AnimsToBeginStart(const std::string& animationName) {
    SetSpeed(-1.0f);
    // Playing a state starts it at its beginning; a zero-time update changes nothing more here.
    PlayState(animationName);
}

void AnimatorHelper::AnimsToBeginStart() { PlayState(manimationName); }

// Only the speed drops to zero; the state and currentClip stay as they were.
void AnimatorHelper::AnimatorStopALL() { SetSpeed(0.0f); }

void AnimatorHelper::AnimatorStop(const std::string& animationName) {
    SetSpeed(0.0f);
    PlayState(animationName);
}

void AnimatorHelper::AnimatorHiddle() {
    if (mAnimator) mAnimator->SetEnabled(false);
}

// Only the sign counts: 0.5 is forward and -2 is backward.
mAnimationStatue AnimatorHelper::PlayingMode() const {
    float speed = mAnimator ? mAnimator->GetFloat(kSpeedParameter) : 0.0f;
    if (speed > 0.0f) return mAnimationStatue::PlayForward;
    if (speed == 0.0f) return mAnimationStatue::Stop;
    return mAnimationStatue::PlayBack;
}

// Events arrive by name; a name other than these two is ignored.
void AnimatorHelper::OnAnimationEvent(const std::string& function) {
    if (function == "OnAnimationClipFinish") OnAnimationClipFinish();
    else if (function == "AnimationFunc1") AnimationFunc1();
}

}  // namespace CommonWorkFlow
