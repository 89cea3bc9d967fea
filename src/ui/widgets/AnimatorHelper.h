// Drives an animator's states forward, backward or stopped through its float parameter "snSpeed",
// and relays the animation events that mark a clip's end.
#pragma once

#include <string>

#include "common/Callback.h"
#include "engine/Component.h"
#include "engine/render/Animation.h"
#include "ui/widgets/mAnimationStatue.h"

namespace CommonWorkFlow {

class AnimatorHelper : public engine::Component {
    ENGINE_COMPONENT("AnimatorHelper")
public:
    /// States of the animator under other clips; the host keeps only which animator it wraps.
    struct OverrideController {
        engine::Animator* runtimeAnimatorController = nullptr;
    };

    static constexpr const char* kSpeedParameter = "snSpeed";

    std::string manimationName;  ///< the default state
    mAnimationStatue Statue = mAnimationStatue::Stop;
    Callback<> OnAnimationFinish;
    Callback<> AnimationFunc_1;
    engine::Animator* mAnimator = nullptr;
    engine::AnimationClip::Event aEvent;  ///< created with the helper
    OverrideController overrideController;
    std::string currentClip;

    AnimatorHelper();

    mAnimationStatue animaStatue() const { return Statue; }
    engine::Animator* CurentAnimator() const { return mAnimator; }
    const std::string& CurrentClip() const { return currentClip; }

    void OnAnimationClipFinish();
    void AnimationFunc1();

    void AnimationPlay(const std::string& animationName);
    void AnimationPlay();
    void AnimationPlayBack();
    void AnimsToBeginStart(const std::string& animationName);
    void AnimsToBeginStart();
    void AnimatorStopALL();
    void AnimatorStop(const std::string& animationName);
    void AnimatorHiddle();
    mAnimationStatue PlayingMode() const;

    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void OnAnimationEvent(const std::string& function) override;

private:
    void SetSpeed(float speed);
    void PlayState(const std::string& name);
};

}  // namespace CommonWorkFlow
