// The offline panel's award, its two ways of paying, and the award kept until it is paid.
#include "ui/panels/UIOffLinePanel.h"

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "ui/panels/PanelPart.h"

// Reads the award back from its decimal text. A missing key gives 0 silently, while unparsable
// text or a negative value such as "-5" is logged and also gives 0.
BigInteger UIOffLinePanel::PendingAward() {
    const std::string text = engine::PlayerPrefs::GetString(kPendingKey, "");
    if (text.empty()) return BigInteger(0);
    auto value = BigInteger::TryParse(text);
    if (!value || *value < 0) {
        engine::Log::Error("unreadable pending offline award '" + text + "' dropped");
        return BigInteger(0);
    }
    return *value;
}

// Stored as text because an award may be larger than a built-in integer can hold.
void UIOffLinePanel::KeepPendingAward(const BigInteger& award) {
    engine::PlayerPrefs::SetString(kPendingKey, award.ToString());
}

void UIOffLinePanel::ClearPendingAward() { engine::PlayerPrefs::DeleteKey(kPendingKey); }

void UIOffLinePanel::Awake() {
    FindParts("Content/Title");
    awayText = PanelPart<engine::Text>(*this, "Content/AwayText");
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClick(); });
    if (adsButton) adsButton->onClick.AddListener([this] { OnAdsClick(); });
}

void UIOffLinePanel::OnShow(const BigInteger& award) {
    Event("Offline_WinAppear");
    ShowAward(award);
}

void UIOffLinePanel::ShowAward(const BigInteger& award) {
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Offline Earning");
    // What the video gives, and how much of the time away counts.
    if (adsButtonText) adsButtonText->text = GameDataUtils::GetUnitLanguageStr("AdTriple");
    // The time away comes from shared state, not from the award, so it must be set before the
    // panel is filled.
    if (awayText) awayText->text = GameDataUtils::GetUnitLanguageFormat("OfflineAway", GameDataUtils::GetDurationStr(GameDataUtils::timeD_value));
    // Both ways of paying start from this value, so showing a new award replaces the old one.
    awardCount = award;
    if (awardText) awardText->text = GameDataUtils::GroupedMoneyText(awardCount, 5);
}

void UIOffLinePanel::OnCloseClick() {
    Event("Offline_CloseClick");
    Close();
    // The award is moved to a local and both stored copies are cleared before paying, so neither a
    // second click nor the next start can pay it again.
    const BigInteger award = awardCount;
    awardCount = 0;  // one payment per showing
    ClearPendingAward();
    if (GameController* gc = Game()) {
        gc->AddExp(award);
        gc->AddMoney(award);
    }
}

// Leaves the award untouched until a video has earned it. Whether the video is ready or must load
// first, the same OfflineReward callback is handed on, tied to the panel by WhileShown.
void UIOffLinePanel::OnAdsClick() {
    Event("Offline_AdsClick");
    GameController* gc = Game();
    if (!SDKSupervisorDemo::VideoReady()) {
        if (gc) gc->OpenUILoadingAdsPanel(WhileShown([this] { OfflineReward(); }));
        return;
    }
    if (adsButtonAnimation) adsButtonAnimation->Play();
    SDKSupervisorDemo::_ins->ShowADS(2, 0, WhileShown([this] { OfflineReward(); }));
}

void UIOffLinePanel::OfflineReward() {
    Event("Offline_Ads", {"2"});
    // An award of 1000 pays 3000, both as experience and as money. If the award was already paid,
    // awardCount is 0 and so is the triple.
    const BigInteger award = awardCount * 3;
    awardCount = 0;
    ClearPendingAward();
    if (GameController* gc = Game()) {
        gc->AddExp(award);
        gc->AddMoney(award);
    }
    Close();
}
