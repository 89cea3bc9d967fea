// The investment panel: the player gives up all city progress, after watching a rewarded video, for
// a higher permanent profit multiplier. A reset that gains almost nothing asks once more first.
#pragma once

#include <string>

#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
}  // namespace engine

class UIInvestmentPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIInvestmentPanel")
public:
    engine::Button* closeButton = nullptr;
    engine::Button* adsButton = nullptr;               ///< "Content/ADSButton": the reset, by video
    engine::Text* earnMoneyText = nullptr;             ///< lifetime earnings
    engine::Text* earnMutilPreviousText = nullptr;     ///< the multiplier now
    engine::Text* earnMutilLastText = nullptr;         ///< the multiplier after the reset
    engine::GameObject* warningObj = nullptr;          ///< "WarningPanel": the small-gain warning
    engine::Button* adsButton_Warning = nullptr;       ///< reset anyway, by video
    engine::Button* noButton_Warning = nullptr;
    engine::Animation* contentAnimation = nullptr;     ///< the pop of "Content" when the panel shows
    float warningRatio = 0.3f;          ///< a gain in percentage points under this asks again
    float previousTimeLifemutil = 0.0f; ///< the multiplier now, in percent
    float lastTimeLifemutil = 0.0f;     ///< the multiplier after a reset, in percent

    void OnShow();
    /// Every second under "LoopInvestAdsState": the earnings text and the reset button's state.
    void LoopInvestAdsState();
    /// Every second under "LoopInvestAdsState_Warning" while the warning shows.
    void LoopInvestAdsState_Warning();
    void OnAdsButtonClick();
    void OnWarningNoButtonClick();
    void OnWarningAdsButtonClick();
    void OnCloseButtonClick();

    void Configure(const engine::Settings& s) override;
    void Awake() override;

private:
    /// The two multipliers from the investment table and the lifetime earnings.
    void UpdateMultipliers();
    void ShowWarning(bool show);
    /// Asks for the rewarded video; its reward runs the reset with `eventKey`.
    void RequestResetVideo(const std::string& eventKey, bool fromWarning);
    /// The reset itself, once the video's reward has come.
    void ResetStep(const std::string& eventKey);
    void SetFixedTexts();

    bool videoRequested_ = false;  ///< a reset video was asked for and its reward has not come yet
};
