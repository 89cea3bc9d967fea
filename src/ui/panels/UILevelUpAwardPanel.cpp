// The level-up award: the bonus on the close button (after a full-screen advertisement from level
// 10), three times the bonus after a video.
#include "ui/panels/UILevelUpAwardPanel.h"

#include "core/GameController.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"

// Holds one level-up bonus and pays it by one of two routes. OnShow stores the amount in
// awardCount; the close button credits it as it stands, while the video button credits three times
// as much, and only when RequestVideo runs its callback. Both routes set awardCount to zero before
// AddMoney, so whichever pays first leaves nothing for the other.
void UILevelUpAwardPanel::Awake() {
    FindParts("Content/Title", "Content/SureButton");
    sureButton = adsButton;
    sureButtonAniamtion = adsButtonAnimation;
    sureButtonText = adsButtonText;
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClick(); });
    if (sureButton) sureButton->onClick.AddListener([this] { OnAdsClick(); });
}

void UILevelUpAwardPanel::OnShow(const BigInteger& award) {
    Event("LevelUp_WinAppear");
    if (sureButtonText) sureButtonText->text = GameDataUtils::GetUnitLanguageStr("AdTriple");
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("LEVEL UP Bouns");
    awardCount = award;
    if (awardText) awardText->text = GameDataUtils::GroupedMoneyText(awardCount, 5);
    LoopAdsState("LoopLevelUpAdsState");
}

void UILevelUpAwardPanel::OnCloseClick() {
    if (GameDataUtils::_userData.currentUserLevel > 9 && SDKSupervisorDemo::_ins) SDKSupervisorDemo::_ins->ShowADS(1, 0);
    Event("LevelUp_CloseClick");
    Close();
    // The copy is taken before the field is cleared, since AddMoney still needs the full amount.
    const BigInteger award = awardCount;
    awardCount = 0;  // one payment per showing
    if (GameController* gc = Game()) gc->AddMoney(award);
}

void UILevelUpAwardPanel::OnAdsClick() {
    RequestVideo("LevelUp_AdsClick", [this] {
        Event("LevelUp_Ads", {"2"});
        // An award of 500 pays 1500 here; a click alone changes no money.
        const BigInteger award = awardCount * 3;
        awardCount = 0;
        if (GameController* gc = Game()) gc->AddMoney(award);
        Close();
    });
}
