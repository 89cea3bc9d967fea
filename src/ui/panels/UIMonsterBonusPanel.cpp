// The monster bonus: two hundred seconds of earnings, shown plain and paid with the investment
// multiplier.
#include "ui/panels/UIMonsterBonusPanel.h"

#include "core/GameController.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"

void UIMonsterBonusPanel::Awake() {
    FindParts("Content/Text", "Content/SureButton");
    // The base class keeps the button found by FindParts as adsButton, so this alias has to be set
    // after that call. Both names mean the same button.
    sureButton = adsButton;
    if (sureButton) sureButton->onClick.AddListener([this] { OnSureClick(); });
}

void UIMonsterBonusPanel::OnShow() {
    GameController* gc = Game();
    // The unmultiplied amount is kept, and the multiplier is applied only at the click. Without a
    // controller the award is 0.
    awardCount = gc ? gc->GainOfflineEarn(200) : BigInteger(0);
    if (awardText) awardText->text = GameDataUtils::getUnitOnePointString(awardCount, 0);
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Dragon Quest");
    if (adsButtonText) adsButtonText->text = GameDataUtils::GetUnitLanguageStr("Sure");
}

void UIMonsterBonusPanel::OnSureClick() {
    if (adsButtonAnimation) adsButtonAnimation->Play();
    // Computed before awardCount is cleared; the other way round the player would be paid from
    // zero.
    const BigInteger award = GameController::InvestmentFactor(awardCount);
    awardCount = 0;  // one payment per showing
    GameController* gc = Game();
    if (gc) gc->AddMoney(award);
    Close();
}
