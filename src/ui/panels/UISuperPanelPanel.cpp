// The super-plane bonus: five minutes of earnings, scaled by the investment multiplier, paid after
// a video; closing without one pays nothing. Either way the super-plane timer starts again.
#include "ui/panels/UISuperPanelPanel.h"

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"

// Works out the award once, when the panel opens, and shows that same figure in the text and on
// the button, so the sum offered is the sum paid. Money is added only in the video request's
// callback. That callback and the close button both end in Finish, which restarts the super-plane
// timer before closing.
void UISuperPanelPanel::Awake() {
    FindParts("Content/Text");
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClick(); });
    if (adsButton) adsButton->onClick.AddListener([this] { OnAdsClick(); });
}

void UISuperPanelPanel::OnShow(const std::string& /*type*/) {
    Event("SuperPlane_Click");
    Event("SuperPlane_WinAppear");
    GameController* gc = Game();
    // 300 is the five minutes in seconds. With no game controller the award is 0, so the panel
    // offers nothing.
    awardCount = gc ? GameController::InvestmentFactor(gc->GainOfflineEarn(300)) : BigInteger(0);
    if (awardText) awardText->text = GameDataUtils::getUnitOnePointString(awardCount, 0);
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Bonus");
    if (adsButtonText)
        adsButtonText->text = GameDataUtils::GetUnitLanguageFormat("AdAward", GameDataUtils::getUnitOnePointString(awardCount, 0));
    LoopAdsState("LoopSuperPlaneAdsState");
}

void UISuperPanelPanel::Finish() {
    GameController* gc = Game();
    if (gc) {
        // The pending run is dropped first, so that the restart below does not leave two timers
        // going under one name.
        gc->mLogicScheduler.UnSchedule("LoopSuperPlaneBuffAppearTime");
        if (gc->_MapRoot) gc->_MapRoot->LoopSuperPlaneBuffAppearTime();
    }
    Close();
}

void UISuperPanelPanel::OnCloseClick() {
    Event("SuperPlane_CloseClick");
    Finish();
}

void UISuperPanelPanel::OnAdsClick() {
    RequestVideo("SuperPlane_AdsClick", [this] {
        Event("SuperPlane_Ads", {"2"});
        const BigInteger award = awardCount;
        // Cleared before the payment: if the callback ran twice for an award of 500, the second
        // run would add 0.
        awardCount = 0;  // one payment per showing
        if (GameController* gc = Game()) gc->AddMoney(award);
        Finish();
    });
}
