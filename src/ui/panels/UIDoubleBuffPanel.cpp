// The double-profit offer: a video grants a Double boost and counts the videos of this run.
#include "ui/panels/UIDoubleBuffPanel.h"

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"

// Grants the Double boost for a watched video. OnShow fills the labels and starts the named
// ads-state loop; a click on the video button asks for the video, and its callback counts it,
// reports it, adds the boost and closes the panel. The shared doubleVideoPause decides both
// whether a video may be offered and whether the button's label shows a countdown.
std::string UIDoubleBuffPanel::VideoCountEvent(int count) {
    return count > 5 ? "x2buff_5MoreAds" : "x2buff_" + std::to_string(count) + "Ads";
}

void UIDoubleBuffPanel::Awake() {
    FindParts("Content/Text");
    descriptText = Part<engine::Text>("Content/DescriptText");
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClick(); });
    if (adsButton) adsButton->onClick.AddListener([this] { OnAdsClick(); });
}

void UIDoubleBuffPanel::OnShow() {
    Event("x2buff_WinAppear");
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Double Price");
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("DoubleContent1");
    if (adsButtonText) adsButtonText->text = GameDataUtils::GetUnitLanguageStr("AdPlusMinutes");
    LoopAdsState("LoopDoubleBuffAdsState");
}

// Both conditions must hold: a running pause withholds the video even when the base class would
// offer one.
bool UIDoubleBuffPanel::VideoOffered() const {
    return GameDataUtils::doubleVideoPause <= 0 && RewardPanelBase::VideoOffered();
}

void UIDoubleBuffPanel::OnAdsState(bool offered) {
    (void)offered;
    if (!adsButtonText) return;
    const std::int32_t pause = GameDataUtils::doubleVideoPause;
    adsButtonText->text = pause > 0 ? MapRoot::BuffTimeText(pause) : GameDataUtils::GetUnitLanguageStr("AdPlusMinutes");
}

void UIDoubleBuffPanel::OnCloseClick() {
    Event("x2buff_CloseClick");
    Close();
}

void UIDoubleBuffPanel::OnAdsClick() {
    RequestVideo("x2buff_AdsClick", [this] {
        GameDataUtils::doubleBuffPlusCount += 1;
        // The count is raised first, so the first video reports "x2buff_1Ads", the fifth
        // "x2buff_5Ads" and later ones "x2buff_5MoreAds".
        Event(VideoCountEvent(GameDataUtils::doubleBuffPlusCount));
        if (GameController* gc = Game(); gc && gc->_MapRoot) gc->_MapRoot->AddBuff("Double");
        Close();
    });
}
