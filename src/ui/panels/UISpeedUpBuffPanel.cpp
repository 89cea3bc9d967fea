// The Speed and Carnival offers: a video grants the offered boost; closing restarts the offer
// countdown.
#include "ui/panels/UISpeedUpBuffPanel.h"

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"

// Wires the panel's two buttons and carries one offer from showing to closing. OnShow stores the
// buff name, and that name then decides the icon, the texts, the event prefix and the buff handed
// to the map root, so it has to run before either button is used. The close button starts the
// appearance loop again, while the video path grants the buff and closes without touching that
// loop.
void UISpeedUpBuffPanel::Awake() {
    FindParts("Content/Text");
    descriptText = Part<engine::Text>("Content/DescriptText");
    iconImage = Part<engine::Image>("Content/Icon");
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClick(); });
    if (adsButton) adsButton->onClick.AddListener([this] { OnAdsClick(); });
}

std::string UISpeedUpBuffPanel::EventPrefix() const { return buffName == "Speed" ? "SpeedUp" : "Carnival"; }

void UISpeedUpBuffPanel::OnShow(const std::string& _buffName) {
    buffName = _buffName;
    const bool speed = buffName == "Speed";
    Event(EventPrefix() + "_WinAppear");
    GameController* gc = Game();
    if (iconImage && gc) {
        iconImage->sprite = speed ? gc->speedUpSprite : gc->specialBuffSprite;
        iconImage->SetNativeSize();
    }
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr(speed ? "Speed up" : "Carnival");
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr(speed ? "speedUpContent1" : "speedUpContent2");
    if (adsButtonText) adsButtonText->text = GameDataUtils::GetUnitLanguageStr("Watch Ads");
    LoopAdsState("LoopSpeedUpAdsState");
}

void UISpeedUpBuffPanel::OnCloseClick() {
    Event(EventPrefix() + "_CloseClick");
    if (GameController* gc = Game()) {
        // The pending entry is removed before the loop is called again, so that an older one
        // cannot fire beside the new one.
        gc->mLogicScheduler.UnSchedule("LoopSpeedBuffAppearTime");
        if (gc->_MapRoot) gc->_MapRoot->LoopSpeedBuffAppearTime();
    }
    Close();
}

void UISpeedUpBuffPanel::OnAdsClick() {
    RequestVideo(EventPrefix() + "_AdsClick", [this] {
        Event(EventPrefix() + "_Ads", {"2"});
        // The lambda captures the panel, so buffName is read when the video callback runs and not
        // at the click.
        if (GameController* gc = Game(); gc && gc->_MapRoot) gc->_MapRoot->AddBuff(buffName);
        Close();
    });
}
