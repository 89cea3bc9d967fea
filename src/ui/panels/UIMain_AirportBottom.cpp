// The main screen's bottom bar: the Profit, Speed and Airline tracks with their prices and next steps, their state
// rules (maxed, affordable, tower locked, camera moving, city locked), the 0.2 s state loop, the
// purchases and the Airline step.
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AnalyticsClientA.h"
#include "state/GameDataUtils.h"
#include "ui/panels/NextStepText.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/widgets/PurchaseFeel.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"

namespace {

std::string L(std::string_view key) { return GameDataUtils::GetUnitLanguageStr(key); }

// Stands in for the price of a track that has no further step. Code must compare with it before
// treating a price as an amount, because a balance of 0 or more passes `money >= -1` and a maxed
// track would look affordable.
const BigInteger& Maxed() {
    static const BigInteger minusOne(-1);
    return minusOne;
}

/// Airline step L is built at tower L / 7 of the current city: whether that tower is open.
bool AirlineTowerOpen() {
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    // Integer division groups the steps by seven: levels 0 to 6 belong to tower 0, level 7 to
    // tower 1. A missing list or a tower past its end counts as closed.
    const std::size_t tower = static_cast<std::size_t>(city.currentStationLevel / 7);
    return city.StationInfoList && tower < city.StationInfoList->size() && (*city.StationInfoList)[tower].isUnLock;
}

// SetActive is called only on a real change, so the state loop can ask for the same state on every
// pass.
void SetShown(engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

}  // namespace

// Gathers one track's widgets so that the code below can treat the three alike. Any index other
// than kProfit and kSpeed gives the Airline parts. The braces fill TrackParts by position, so the
// order must match its fields, and callers check each pointer before use.
UIMain_Airport::TrackParts UIMain_Airport::Parts(int index) const {
    switch (index) {
        case kProfit:
            return {profitButton, profitButtonAwardText, profitButtonCostext, profitIconImage, profitTitleText, profitButtonAnimation,
                    profitButtonNextText};
        case kSpeed:
            return {speedButton, speedButtonAwardText, speedButtonCostText, speedIconImage, speedTitleText, speedButtonAnimation,
                    speedButtonNextText};
        default:
            return {stationButton, stationButtonAwardText, stationButtonCostText, stationIconImage, stationTitleText,
                    stationButtonAnimation, stationButtonNextText};
    }
}

void UIMain_Airport::EnableLook(int index) { SetLook(index, true); }

void UIMain_Airport::DisableLook(int index) { SetLook(index, false); }

// Besides the colours, this sets `interactable`, which the state loop reads back as its memory of
// the current look. Changing one without the other would make the loop skip a needed redraw.
void UIMain_Airport::SetLook(int index, bool enabled) {
    const TrackParts p = Parts(index);
    if (p.button) {
        p.button->interactable = enabled;
        if (auto* face = p.button->GetComponent<engine::Image>(); face && gameController)
            face->sprite = gameController->bottomButtonSprite[enabled ? 0 : 1];
    }
    const engine::Color& tone = enabled ? WhiteColor : greyColor;
    if (p.award) p.award->color = tone;
    if (p.icon) p.icon->color = tone;
    if (p.title) p.title->color = tone;
    if (p.next) p.next->color = tone;
    // The price has its own pair of colours, so it stands apart from the other parts in both
    // states.
    if (p.cost) p.cost->color = enabled ? blueColor : costColor;
}

// The index goes straight into bottomButtonInfo, so it must be 0 to 2; ChangeBottomButtonState
// checks that for its callers.
void UIMain_Airport::ShowPrice(int index) {
    const TrackParts p = Parts(index);
    if (!p.cost) return;
    const BigInteger& price = bottomButtonInfo[static_cast<std::size_t>(index)];
    p.cost->text = price == Maxed() ? L("Max") : GameDataUtils::getUnitOnePointString(price, 0);
}

void UIMain_Airport::SetAwardText(int index) {
    const TrackParts p = Parts(index);
    if (!p.award) return;
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    if (index == kProfit) p.award->text = L("Lv.") + std::to_string(city.currentProfitLevel);
    else if (index == kSpeed) p.award->text = L("Lv.") + std::to_string(city.currentSpeedLevel);
    else p.award->text = std::to_string(city.currentStationLevel) + "/" + std::to_string(GameDataUtils::maxBottomAirlineButtonLevel);
}

void UIMain_Airport::SetNextText(int index) {
    const TrackParts p = Parts(index);
    if (!p.next) return;
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    p.next->text = index == kProfit ? NextStepText::Profit(city) : index == kSpeed ? NextStepText::Speed(city) : NextStepText::Stations(city);
}

// Without a map root the earlier prices are kept and the three buttons are redrawn from them.
void UIMain_Airport::UpdateBottomInfo() {
    if (gameController && gameController->_MapRoot) bottomButtonInfo = gameController->_MapRoot->UpdateBottomPanelInfo_UIMain();
    for (int i = 0; i < 3; ++i) ChangeBottomButtonState(i);
}

// Redraws one track from its stored price: first the look, then the three texts. It doesn't
// compare the price with the money; RefreshBottomButtonStates does.
void UIMain_Airport::ChangeBottomButtonState(int index) {
    if (index < 0 || index > 2) return;
    const BigInteger& price = bottomButtonInfo[static_cast<std::size_t>(index)];
    if (price == Maxed()) {
        DisableLook(index);
        // "Max" must be read even where a locked step had hidden the price.
        if (index == kAirline) {
            SetShown(stationButtonCostText, true);
            SetShown(costMoneyImage, true);
        }
    } else if (index == kAirline) {
        // With a closed tower this hides the price, yet ShowPrice below still writes it, so the
        // text is already right when the price is shown again.
        CheckStationLevelConnectPlatformLock();
    } else {
        EnableLook(index);  // affordable or not: the loop sorts that out within 0.2 s
    }
    ShowPrice(index);
    SetAwardText(index);
    SetNextText(index);
}

// Chooses between the open and the closed look of the Airline button. A maxed track is left alone,
// since its disabled look and visible "Max" come from ChangeBottomButtonState.
void UIMain_Airport::CheckStationLevelConnectPlatformLock() {
    if (bottomButtonInfo[kAirline] == Maxed()) return;
    if (AirlineTowerOpen()) {
        EnableLook(kAirline);
        SetShown(stationButtonCostText, true);
        SetShown(costMoneyImage, true);
        ShowPrice(kAirline);
        if (stationDescriptText) stationDescriptText->text.clear();
        return;
    }
    DisableLook(kAirline);
    SetShown(stationButtonCostText, false);
    SetShown(costMoneyImage, false);
    if (stationDescriptText && stationDescriptText->text.find(L("Need")) == std::string::npos) {
        // The player counts towers from one: at level 7 the next step needs index 7 / 7 = 1, shown
        // as tower 2.
        const int tower = GameDataUtils::_currentGameCityData.currentStationLevel / 7 + 1;
        stationDescriptText->text = L("Need") + " " + L("Tower") + std::to_string(tower);
        stationDescriptText->color = costColor;
    }
}

// Each pass books the next one after its own refresh, so the loop goes on only while
// gameController is set.
void UIMain_Airport::LoopBottomButtonState() {
    RefreshBottomButtonStates();
    if (gameController) gameController->mLogicScheduler.Schedule([this] { LoopBottomButtonState(); }, 0.2f, "LoopBottomButtonState");
}

// Acts on transitions only. With a price of 300, a disabled button is enabled once the money
// reaches 300 and disabled again when it falls to 299; passes in between change nothing. A maxed
// track can't enter the `money < price` branches while the balance is 0 or more.
void UIMain_Airport::RefreshBottomButtonStates() {
    const BigInteger& money = GameDataUtils::_userData.currentMoney;
    // A moving camera postpones the affordability changes only; the city lock at the end is
    // applied regardless.
    if (!CameraMoving()) {
        for (int i : {kProfit, kSpeed}) {
            const BigInteger& price = bottomButtonInfo[static_cast<std::size_t>(i)];
            engine::Button* b = Parts(i).button;
            if (!b) continue;
            if (money >= price && price != Maxed() && !b->interactable) {
                EnableLook(i);
                ShowPrice(i);
            }
            if (money < price && b->interactable) {
                DisableLook(i);
                ShowPrice(i);
            }
        }
        const BigInteger& price = bottomButtonInfo[kAirline];
        if (stationButton) {
            // While the tower is closed the button stays disabled, so an affordable step enters
            // here on every pass. That repetition is how a tower opened in the meantime gets
            // noticed without any event.
            if (money >= price && price != Maxed() && !stationButton->interactable) {
                CheckStationLevelConnectPlatformLock();
                ShowPrice(kAirline);
            }
            // The tower check returns early for a maxed track, so a requirement left over from
            // before has to be cleared here.
            if (price == Maxed() && stationDescriptText && !stationDescriptText->text.empty()) stationDescriptText->text.clear();
            if (money < price && stationButton->interactable) {
                DisableLook(kAirline);
                ShowPrice(kAirline);
            }
        }
    }
    // Must come last: the affordability rules above know nothing of the city lock and may just
    // have enabled a button.
    if (!GameDataUtils::_currentGameCityData.UnLock)
        for (int i = 0; i < 3; ++i) DisableLook(i);
}

// ---- Purchases ----

void UIMain_Airport::BuyTrack(int index) {
    // A copy, so the amount checked is the amount removed even if bottomButtonInfo is replaced in
    // between.
    const BigInteger price = bottomButtonInfo[static_cast<std::size_t>(index)];
    // A maxed track has no price to pay (its -1 must never be taken as one).
    if (price == Maxed() || GameDataUtils::_userData.currentMoney < price || !gameController) return;
    // All conditions are checked by now, so a refused click changes nothing.
    gameController->PlayForwardAnimation(Parts(index).anim, "Press", nullptr);
    gameController->RemoveMoney(price);
    GameCityData& city = GameDataUtils::_currentGameCityData;
    // Only two cases: everything but kProfit raises the speed level. Airline steps must go through
    // OnStationButtonClick, which also checks the tower and builds the station.
    if (index == kProfit) city.currentProfitLevel += 1;
    else city.currentSpeedLevel += 1;
    MapRoot* root = gameController->_MapRoot;
    if (!root) return;
    // The city's controller is given the whole updated record, so this must follow the level
    // change. The prices are fetched afterwards for the same reason.
    if (PlaneController* c = root->ControllerOf(city.currentCity)) c->mineGameCityData = city;
    bottomButtonInfo = root->UpdateBottomPanelInfo_UIMain();
    // Only the bought track is redrawn here. If the payment made another one too expensive, the
    // state loop disables it on a later pass.
    ChangeBottomButtonState(index);
    PurchaseFeel::Play(Parts(index).award);
}

void UIMain_Airport::OnProfitButtonClick() { BuyTrack(kProfit); }

void UIMain_Airport::OnSpeedButtonClick() { BuyTrack(kSpeed); }

void UIMain_Airport::OnStationButtonClick() {
    const BigInteger price = bottomButtonInfo[kAirline];
    // The tower is checked again at the click, because the look of the button can lag behind the
    // game state by up to one loop pass.
    if (price == Maxed() || GameDataUtils::_userData.currentMoney < price || !AirlineTowerOpen() || !gameController) return;
    gameController->PlayForwardAnimation(stationButtonAnimation, "Press", nullptr);
    gameController->RemoveMoney(price);
    // Raises the level and builds the station but takes no money, hence the payment before it.
    DeblockStationToAddStation();
    PurchaseFeel::Play(stationButtonAwardText);
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    // `city` is a reference, so this sees the level after the step, and equality holds only for
    // the step that reaches the top. A city index of 2 gives 3 * 2 + 2 = 8 and the event name
    // "Level-81".
    if (city.currentStationLevel == GameDataUtils::maxBottomAirlineButtonLevel && city.currentCity == GameDataUtils::maxCityName)
        AnalyticsClientA::FinishLevel("Level-" + std::to_string(3 * city.currentCityIndex + 2) + "1");
}

void UIMain_Airport::DeblockStationToAddStation() {
    GameCityData& city = GameDataUtils::_currentGameCityData;
    city.currentStationLevel += 1;
    MapRoot* root = gameController ? gameController->_MapRoot : nullptr;
    if (!root) {
        engine::Log::Error("an Airline step with no map root: the level is raised but no station is built");
        return;
    }
    if (PlaneController* c = root->ControllerOf(city.currentCity)) {
        // The controller gets the new level before it updates its stations.
        c->mineGameCityData = city;
        c->UpdateMineCityStation();
        // Stations are counted from zero here: the step from level 4 to level 5 adds station 4.
        c->AddStation(city.currentStationLevel - 1, true);
    }
    bottomButtonInfo = root->UpdateBottomPanelInfo_UIMain();
    ChangeBottomButtonState(kAirline);
    // Index 2 is the third tower, so the list needs more than two entries before it is read. The
    // button is asked for only while it isn't already showing.
    const bool thirdTower = city.StationInfoList && city.StationInfoList->size() > 2 && (*city.StationInfoList)[2].isUnLock;
    if (thirdTower && !(investButton && investButton->gameObject()->activeSelf())) ShowInvestButton();
}
