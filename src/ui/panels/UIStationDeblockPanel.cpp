// The tower-unlock panel: level check, the unlock with its free plane, reports and the rating offer.
#include "ui/panels/UIStationDeblockPanel.h"

#include <limits>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "core/GameController.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/ProgressPanelParts.h"
#include "world/PlaneController.h"

using ProgressPanelParts::Part;

// Offers one tower of the current city for unlocking by player level. OnShow settles which tower
// is meant and the level it needs, then starts a button check that reschedules itself every
// second. A click tests the level again, marks the tower unlocked in the city's station list, and
// then has the live city controller add the free plane and refresh its badges. The panel is closed
// before the rating offer opens and before the event about the new tower goes out.
void UIStationDeblockPanel::Awake() {
    moneyButton = Part<engine::Button>(this, "Content/MoneyButton");
    moneyButtonAnimation = Part<engine::Animation>(this, "Content/MoneyButton");
    moneyText = Part<engine::Text>(this, "Content/MoneyButton/Text");
    closeButton = Part<engine::Button>(this, "Content/CloseButton");
    titleText = Part<engine::Text>(this, "Content/TitleText");
    descriptText = Part<engine::Text>(this, "Content/DescriptText");
    towerImage = Part<engine::Image>(this, "Content/Image");
    contentAnimation = Part<engine::Animation>(this, "Content");
    if (moneyButton) moneyButton->onClick.AddListener([this] { OnMoneyButtonClick(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonClick(); });
}

void UIStationDeblockPanel::OnShow(int _stationID) {
    stationID = _stationID;
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    GameController* gc = GameController::_instance;
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Tower") + std::to_string(stationID + 1);
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("Unlock the new tower.");
    // Pictures lie three to a city, so city index 2 with station 1 picks 3 * 2 + 1 = 7. An index
    // past the array leaves the picture as it was.
    const std::size_t picture = static_cast<std::size_t>(3 * city.currentCityIndex + stationID);
    if (towerImage && gc && picture < gc->towerSpriteArray.size()) {
        towerImage->sprite = gc->towerSpriteArray[picture];
        towerImage->SetNativeSize();
    }
    // Without the city's row the button stays greyed rather than opening the tower for free.
    const MapAndStationData* levels = ProgressPanelParts::UnlockLevels(city.currentCity);
    // Station IDs count from 0, so ID 2 is the third tower; any other ID takes the second tower's
    // level.
    currentCost = !levels ? std::numeric_limits<int>::max()
                  : stationID == 2 ? levels->Station3Unlcok_Lv
                                   : levels->Station2Unlcok_Lv;
    // Must follow the assignment of currentCost, or the button would be judged by the level of the
    // previous showing.
    LoopMoneyButtonState();
    if (moneyText)
        moneyText->text = GameDataUtils::GetUnitLanguageStr("Lv.") + (levels ? std::to_string(currentCost) : "?");
    if (gc) gc->PlayForwardAnimation(contentAnimation, "PanelPop", nullptr);
}

void UIStationDeblockPanel::LoopMoneyButtonState() {
    ProgressPanelParts::SetButtonState(moneyButton, GameDataUtils::_userData.currentUserLevel >= currentCost);
    ProgressPanelParts::RepeatInASecond([this] { LoopMoneyButtonState(); }, "LoopMoneyButtonState");
}

void UIStationDeblockPanel::OnMoneyButtonClick() {
    // The button's state can be up to a second old, so the level is tested again at the click.
    if (GameDataUtils::_userData.currentUserLevel < currentCost) return;
    GameController* gc = GameController::_instance;
    GameCityData& city = GameDataUtils::_currentGameCityData;
    // Tested before anything is reported or changed, so a failure leaves the tower locked and the
    // panel open.
    if (!gc || !city.StationInfoList || stationID < 0 ||
        static_cast<std::size_t>(stationID) >= city.StationInfoList->size()) {
        engine::Log::Error("tower unlock: city " + city.currentCity + " has no tower " + std::to_string(stationID));
        return;
    }
    gc->PlayForwardAnimation(moneyButtonAnimation, "ButtonClick", nullptr);
    const int tower = 3 * city.currentCityIndex + stationID;
    ProgressPanelParts::ReportTowerReached(tower);

    stationData = (*city.StationInfoList)[static_cast<std::size_t>(stationID)];
    stationData.isUnLock = true;
    // The next line needs a list to count in. A tower without one starts at {0, 0, 0} and ends at
    // {1, 0, 0}; an existing {2, 0, 0} becomes {3, 0, 0}.
    if (!stationData.contentPlaneLevel) stationData.contentPlaneLevel = MakeSharedList<std::int32_t>({0, 0, 0});
    (*stationData.contentPlaneLevel)[0] += 1;  // the first plane of type 0 comes free
    (*city.StationInfoList)[static_cast<std::size_t>(stationID)] = stationData;

    // Without a live controller the tower still stays unlocked in the data; only the plane and
    // badge calls are skipped.
    if (PlaneController* controller = ProgressPanelParts::CurrentCityController()) {
        controller->AddCityPlane(0, stationID);
        ProgressPanelParts::RefreshLockBadges(controller);
    }
    OnCloseButtonClick();
    const auto& cities = GameDataUtils::_cityNameDataList;
    // The rating offer is tied to the first city in the name list; towers of other cities unlock
    // without it.
    if (cities && !cities->empty() && cities->front() == city.currentCity && (stationID == 1 || stationID == 2))
        gc->OpenUIEvaluatePanel();
    CEventMonitor<CEventObj>::DisPatchEvent("DeblockStationToAddStation", nullptr);
}

void UIStationDeblockPanel::OnCloseButtonClick() { ProgressPanelParts::CloseMapPanel(this, "LoopMoneyButtonState"); }
