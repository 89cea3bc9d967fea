// The ads player's videos, boosts and bonus taps.
#include "sim/AdsPlayer.h"

#include "core/GameController.h"
#include "state/GameDataUtils.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "ui/panels/RewardPanelBase.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/MapRoot.h"

bool AdsPlayer::Guided() {
    // The guide's first steps (taps until 500K is saved, then an Airline step) come before any video.
    const UserCurrentData& user = GameDataUtils::_userData;
    return user.isNewPlayerGuide && user.guideIndex < 2;
}

void AdsPlayer::OnMainScreen(UIMain_Airport& screen) {
    waitingPanel_.clear();
    if (Guided()) return GreedyPlayer::OnMainScreen(screen);
    if (Press(screen.levelUpButton) || TakeBoost(screen) || TapBonus()) return;
    Progress(screen);
}

bool AdsPlayer::TakeBoost(UIMain_Airport& screen) {
    // The Double offer is always on the screen: taken again once it has run out and its panel's
    // video button no longer counts down the pause after the last one.
    if (!screen.isOpenDoubleBuff && GameDataUtils::doubleVideoPause <= 0 && Press(screen.doubleProfitButton)) return true;
    return Press(screen.speedUpBuffButton) || Press(screen.specialBuffButton);
}

bool AdsPlayer::TapBonus() {
    GameController* gc = Game();
    MapRoot* root = gc ? gc->_MapRoot : nullptr;
    if (!root) return false;
    if (root->superPlaneItem && TapOn(root->superPlane._objTran, {"SuperPlane"})) return true;
    return root->monsterItem && TapOn(root->monster._objTran, {"Monster"});
}

bool AdsPlayer::OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) {
    auto* reward = dynamic_cast<RewardPanelBase*>(&view);
    // The monster's panel pays without a video; the others pay more, or only, after one.
    if (!reward || name == "UIMonsterBonusPanel" || name == "UILoadingAdsPanel" || Guided())
        return GreedyPlayer::OnPanel(name, view);
    if (PressVideo(reward->adsButton)) {
        waitingPanel_.clear();
        return true;
    }
    if (waitingPanel_ != name) {
        waitingPanel_ = name;
        waitingSince_ = PlaySeconds();
    }
    if (PlaySeconds() - waitingSince_ < kVideoPatience) return true;
    return GreedyPlayer::OnPanel(name, view);
}
