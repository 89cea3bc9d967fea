// The prestige player's look at the investment offer.
#include "sim/PrestigePlayer.h"

#include "engine/ui/Button.h"
#include "ui/panels/UIInvestmentPanel.h"
#include "ui/panels/UIMain_Airport.h"

void PrestigePlayer::OnMainScreen(UIMain_Airport& screen) {
    if (Press(screen.levelUpButton)) return;
    if (PlaySeconds() - lastLook_ >= kLookEvery && Press(screen.investButton)) {
        lastLook_ = PlaySeconds();
        return;
    }
    Progress(screen);
}

bool PrestigePlayer::OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) {
    auto* invest = dynamic_cast<UIInvestmentPanel*>(&view);
    if (!invest) return GreedyPlayer::OnPanel(name, view);
    // The panel shows both multipliers; the video button works once a video is ready.
    const bool worth = invest->lastTimeLifemutil >= kWorthRatio * invest->previousTimeLifemutil;
    if (worth && PressVideo(invest->adsButton)) return true;
    if (worth && PlaySeconds() - lastLook_ < 10) return true;  // the video is still loading
    return PressAnyClose(view);
}
