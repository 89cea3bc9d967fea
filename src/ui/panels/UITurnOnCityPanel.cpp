// The city-unlock panel: level check, the unlock through the city controller, reports and the
// rating offer.
#include "ui/panels/UITurnOnCityPanel.h"

#include <limits>

#include "core/GameController.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/ProgressPanelParts.h"
#include "world/PlaneController.h"

using ProgressPanelParts::Part;

// Unlocks the current city once the player's level is high enough. OnShow writes the level needed
// on the button and starts a check that reschedules itself every second, greying or enabling the
// button. A click tests the level again, stops that check, closes the panel and leaves the unlock
// itself to the city's controller. The rating offer comes last.
void UITurnOnCityPanel::Awake() {
    closeButton = Part<engine::Button>(this, "Content/CloseButton");
    costButton = Part<engine::Button>(this, "Content/CostButton");
    costButtonAnimation = Part<engine::Animation>(this, "Content/CostButton");
    costText = Part<engine::Text>(this, "Content/CostButton/Text");
    titleText = Part<engine::Text>(this, "Content/Title");
    descriptText = Part<engine::Text>(this, "Content/Text");
    contentAnimation = Part<engine::Animation>(this, "Content");
    if (costButton) costButton->onClick.AddListener([this] { OnCostButtonClick(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonClick(); });
}

// Looked up afresh at each call rather than stored, so the text, the button check and the click
// all follow the same table row of the current city.
int UITurnOnCityPanel::UnlockLevel() const {
    const MapAndStationData* levels = ProgressPanelParts::UnlockLevels(GameDataUtils::_currentGameCityData.currentCity);
    // Without the city's row the button stays greyed rather than opening the city for free.
    return levels ? levels->MapUnlock_Lv : std::numeric_limits<int>::max();
}

void UITurnOnCityPanel::OnShow() {
    const int level = UnlockLevel();
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Map Unlcok");
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("Unlock the next map.");
    // The maximum int stands for a missing row and is shown as "?", so the button reads "LEVEL ?"
    // instead of a huge number.
    if (costText)
        costText->text = GameDataUtils::GetUnitLanguageStr("LEVEL") + " " +
                         (level == std::numeric_limits<int>::max() ? std::string("?") : std::to_string(level));
    LoopCostButton();
    if (GameController* gc = GameController::_instance) gc->PlayForwardAnimation(contentAnimation, "PanelPop", nullptr);
}

// The player's level may rise while the panel is open; the repeat enables the button without
// reopening it. Both ways of closing stop the repeat by this same name, so the name must stay
// alike in all three places.
void UITurnOnCityPanel::LoopCostButton() {
    ProgressPanelParts::SetButtonState(costButton, GameDataUtils::_userData.currentUserLevel >= UnlockLevel());
    ProgressPanelParts::RepeatInASecond([this] { LoopCostButton(); }, "LoopCostButton");
}

void UITurnOnCityPanel::OnCostButtonClick() {
    // Guards against a button state up to a second old, and also refuses a city without a row.
    if (GameDataUtils::_userData.currentUserLevel < UnlockLevel()) return;
    GameController* gc = GameController::_instance;
    if (!gc) return;
    // Towers are numbered three to a city, so this reports the city's first tower: city index 2
    // gives 6.
    ProgressPanelParts::ReportTowerReached(3 * GameDataUtils::_currentGameCityData.currentCityIndex);
    gc->PlayForwardAnimation(costButtonAnimation, "ButtonClick", nullptr);
    // The button check runs no more once the panel is gone.
    gc->mLogicScheduler.UnSchedule("LoopCostButton");
    gc->ClosePanel(this);
    // With no controller the city stays locked and only the log tells of it; the panel is already
    // closed and the rating offer still opens.
    if (PlaneController* controller = ProgressPanelParts::CurrentCityController()) controller->OpenMaplock();
    else engine::Log::Error("city unlock: no controller for " + GameDataUtils::_currentGameCityData.currentCity);
    gc->OpenUIEvaluatePanel();
}

void UITurnOnCityPanel::OnCloseButtonClick() { ProgressPanelParts::CloseMapPanel(this, "LoopCostButton"); }
