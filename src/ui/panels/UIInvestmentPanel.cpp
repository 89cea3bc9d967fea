// The investment panel: the multipliers from the investment table, the video-gated reset and its
// small-gain warning.
#include "ui/panels/UIInvestmentPanel.h"

#include <utility>

#include "core/GameController.h"
#include "engine/Instantiate.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "ui/panels/ProgressPanelParts.h"

using ProgressPanelParts::Part;

namespace {

constexpr int kRewardedVideo = 2;
constexpr int kInvestPlace = 0;

// Labels of the panel that never change while it shows: child path and language key.
constexpr std::pair<const char*, const char*> kFixedTexts[] = {
    {"Content/TitleText", "Investment"},
    {"Content/DescriptText", "InvestContent"},
    {"Content/EarnMoneyLabel", "Lifetime Earnings"},
    {"Content/PreviousLabel", "Current"},
    {"Content/LastLabel", "After Reset"},
    {"Content/ADSButton/Text", "InvestButton"},
    {"WarningPanel/PanelInfo/TitleText", "InvestWarningTitle"},
    {"WarningPanel/PanelInfo/DescriptText", "InvestWarningContent"},
    {"WarningPanel/PanelInfo/ADSButton_Warning/Text", "InvestAnyway"},
    {"WarningPanel/PanelInfo/NoButton_Warning/Text", "NextTime"},
};

}  // namespace

// The present warningRatio is handed over as the default, so a settings record without that entry
// keeps it.
void UIInvestmentPanel::Configure(const engine::Settings& s) {
    ConfigureView(s);
    warningRatio = engine::ReadFloat(s, "warningRatio", warningRatio);
}

// Finds the parts and wires the four buttons. The main video button leads either straight to the
// video or to the warning, whose own two buttons go on to the video or back to the panel.
void UIInvestmentPanel::Awake() {
    closeButton = Part<engine::Button>(this, "Content/CloseButton");
    adsButton = Part<engine::Button>(this, "Content/ADSButton");
    earnMoneyText = Part<engine::Text>(this, "Content/EarnMoneyText");
    earnMutilPreviousText = Part<engine::Text>(this, "Content/EarnMutilPreviousText");
    earnMutilLastText = Part<engine::Text>(this, "Content/EarnMutilLastText");
    contentAnimation = Part<engine::Animation>(this, "Content");
    if (engine::Transform* warning = transform()->Find("WarningPanel")) warningObj = warning->gameObject();
    else engine::Log::Error("panel " + gameObject()->name + " has no part WarningPanel");
    adsButton_Warning = Part<engine::Button>(this, "WarningPanel/PanelInfo/ADSButton_Warning");
    noButton_Warning = Part<engine::Button>(this, "WarningPanel/PanelInfo/NoButton_Warning");
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonClick(); });
    if (adsButton) adsButton->onClick.AddListener([this] { OnAdsButtonClick(); });
    if (adsButton_Warning) adsButton_Warning->onClick.AddListener([this] { OnWarningAdsButtonClick(); });
    if (noButton_Warning) noButton_Warning->onClick.AddListener([this] { OnWarningNoButtonClick(); });
}

// Looks the labels up by path at each showing, so a changed language appears the next time the
// panel opens. Labels that aren't found are skipped.
void UIInvestmentPanel::SetFixedTexts() {
    for (const auto& [path, key] : kFixedTexts)
        if (auto* text = Part<engine::Text>(this, path)) text->text = GameDataUtils::GetUnitLanguageStr(key);
}

void UIInvestmentPanel::OnShow() {
    SDKSupervisorDemo::GADesignEvent("reset_winAppear");
    SetFixedTexts();
    ShowWarning(false);
    // Must come before the two percentage labels, which show the fields it sets. Those fields also
    // decide the warning and the multiplier a reset grants.
    UpdateMultipliers();
    if (earnMutilPreviousText) earnMutilPreviousText->text = ProgressPanelParts::PercentText(previousTimeLifemutil);
    if (earnMutilLastText) earnMutilLastText->text = ProgressPanelParts::PercentText(lastTimeLifemutil);
    LoopInvestAdsState();
    if (GameController* gc = GameController::_instance) gc->PlayForwardAnimation(contentAnimation, "PanelPop", nullptr);
}

// Starts with both multipliers equal, so no gain is offered when the table is missing, when each
// step is earned or when the deciding step is the last one. With steps at 100, 1000 and 10000 and
// earnings of 500, the step at 1000 decides and the offer is the multiplier of the 10000 row.
void UIInvestmentPanel::UpdateMultipliers() {
    const UserCurrentData& user = GameDataUtils::_userData;
    previousTimeLifemutil = user.resetProfitMutil;
    lastTimeLifemutil = user.resetProfitMutil;
    const auto& table = GameDataUtils::_investTimeLifeEarnDataList;
    if (!table) return;
    // The first step not yet earned decides; the multiplier offered is the one of the step after it.
    for (std::size_t k = 0; k < table->size(); ++k) {
        // Earnings exactly equal to a step count as having earned it, so the search moves on.
        if (!((*table)[k].lifeTimeEarning > user.timeLifeEarnMoney)) continue;
        if (k + 1 < table->size()) lastTimeLifemutil = (*table)[k + 1].ResetIncomePower;
        return;
    }
}

// Refreshes the earnings and the video button, then books its own next run. OnShow starts it; a
// close or a reset ends it by its name.
void UIInvestmentPanel::LoopInvestAdsState() {
    if (earnMoneyText) earnMoneyText->text = GameDataUtils::GroupedMoneyText(GameDataUtils::_userData.timeLifeEarnMoney, 3);
    ProgressPanelParts::SetButtonState(adsButton, SDKSupervisorDemo::VideoReady());
    ProgressPanelParts::RepeatInASecond([this] { LoopInvestAdsState(); }, "LoopInvestAdsState");
}

// Has a name of its own, so hiding the warning can stop it while the main loop keeps running.
void UIInvestmentPanel::LoopInvestAdsState_Warning() {
    ProgressPanelParts::SetButtonState(adsButton_Warning, SDKSupervisorDemo::VideoReady());
    ProgressPanelParts::RepeatInASecond([this] { LoopInvestAdsState_Warning(); }, "LoopInvestAdsState_Warning");
}

// Hiding also ends the warning's loop, but showing doesn't start it: OnAdsButtonClick does that
// itself.
void UIInvestmentPanel::ShowWarning(bool show) {
    if (warningObj) warningObj->SetActive(show);
    if (GameController* gc = GameController::_instance; gc && !show) gc->mLogicScheduler.UnSchedule("LoopInvestAdsState_Warning");
}

void UIInvestmentPanel::OnAdsButtonClick() {
    // The button's state is refreshed only about once a second, so readiness is asked again at the
    // click.
    if (!SDKSupervisorDemo::VideoReady()) return;
    SDKSupervisorDemo::GADesignEvent("reset_resetBtnClick");
    // Compares the gain with the limit: at a warningRatio of 0.5, going from 2.0 to 2.25 gains
    // 0.25 and warns, while a gain of exactly 0.5 goes straight to the video.
    if (warningRatio > lastTimeLifemutil - previousTimeLifemutil) {
        ShowWarning(true);
        SDKSupervisorDemo::GADesignEvent("reset_warningAppear");
        LoopInvestAdsState_Warning();
        return;
    }
    RequestResetVideo("reset_resetAds", false);
}

// Only the warning goes away; the panel stays open with its offer unchanged.
void UIInvestmentPanel::OnWarningNoButtonClick() {
    SDKSupervisorDemo::GADesignEvent("reset_warningNoClick");
    ShowWarning(false);
}

void UIInvestmentPanel::OnWarningAdsButtonClick() {
    if (!SDKSupervisorDemo::VideoReady()) return;
    SDKSupervisorDemo::GADesignEvent("reset_warningYesClick");
    RequestResetVideo("reset_warningAds", true);
}

void UIInvestmentPanel::RequestResetVideo(const std::string& eventKey, bool fromWarning) {
    // Set before the video is asked for, so a reward reported at once is accepted. Closing the
    // panel clears it, and a reward that arrives after that resets nothing.
    videoRequested_ = true;
    SDKSupervisorDemo::_ins->ShowADS(kRewardedVideo, kInvestPlace, [this, eventKey, fromWarning] {
        // One video pays one reset, however often its reward is reported.
        if (!videoRequested_) return;
        videoRequested_ = false;
        // ResetStep stops only the main loop, so the warning's loop has to be ended here.
        if (fromWarning) ShowWarning(false);
        ResetStep(eventKey);
    });
}

// Carries out the paid reset. The multiplier is the one worked out in OnShow and shown on the
// label; money earned during the video doesn't change it. The new multiplier and both counters are
// written before ClearPlayerData, which comes last.
void UIInvestmentPanel::ResetStep(const std::string& eventKey) {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    SDKSupervisorDemo::GADesignEvent(eventKey, {"2"});
    GameDataUtils::_userData.resetProfitMutil = lastTimeLifemutil;
    gc->mLogicScheduler.UnSchedule("LoopInvestAdsState");
    // Only this panel: the game ran on during the video, and a panel that came up meanwhile stays.
    gc->ClosePanel(this);
    GameDataUtils::_userData.resetTimes += 1;
    ++GameDataUtils::_playerStats.investmentsMade;
    gc->ClearPlayerData();
}

void UIInvestmentPanel::OnCloseButtonClick() {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    // Withdraws a video still waiting for its reward: its callback finds the flag cleared and
    // returns.
    videoRequested_ = false;
    gc->mLogicScheduler.UnSchedule("LoopInvestAdsState");
    gc->ClosePanel(this);
}
