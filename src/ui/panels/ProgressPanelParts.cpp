// Shared pieces of the progress panels.
#include "ui/panels/ProgressPanelParts.h"

#include <charconv>
#include <utility>

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/AnalyticsClientA.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "ui/widgets/ImageGrey.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"

#include "ui/panels/CenterInfo_Airport.h"

namespace ProgressPanelParts {

// A button without an image still changes whether it can be pressed; only the greying is skipped.
void SetButtonState(engine::Button* button, bool enabled) {
    if (!button) return;
    button->interactable = enabled;
    auto* image = button->GetComponent<engine::Image>();
    if (!image) return;
    // Clearing the material undoes the one the grey state put on the image.
    if (enabled) image->material = nullptr;
    else ImageGrey::OnImageGrey(image);
}

// The result points into the shared table, so it must not be kept past a change of that table. An
// unset table is logged and answered like a missing city.
const MapAndStationData* UnlockLevels(const std::string& city) {
    const auto& table = GameDataUtils::_mapAbdStationOriginData;
    if (table)
        if (auto it = table->find(city); it != table->end()) return &it->second;
    engine::Log::Error("no unlock levels for city " + city);
    return nullptr;
}

PlaneController* CurrentCityController() {
    GameController* gc = GameController::_instance;
    if (!gc || !gc->_MapRoot) return nullptr;
    return gc->_MapRoot->ControllerOf(GameDataUtils::_currentGameCityData.currentCity);
}

void RefreshLockBadges(PlaneController* city) {
    if (!city) return;
    if (city->_centerInfo_Airport) city->_centerInfo_Airport->UpdateLockSprite();
}


// City index 1 and tower 2 make `finished` 5: "Level-5" ends, "Level-6" starts, and with no resets
// the design event is "0reset_6tower".
void ReportTowerReached(int finished) {
    AnalyticsClientA::FinishLevel("Level-" + std::to_string(finished));
    AnalyticsClientA::StartLevel("Level-" + std::to_string(finished + 1));
    if (GameDataUtils::isNewRegisterByBirthData)
        SDKSupervisorDemo::GADesignEvent_NoKey(std::to_string(GameDataUtils::_userData.resetTimes) + "reset_" +
                                               std::to_string(finished + 1) + "tower");
}

// Schedules a single run, so `loop` has to call this again to keep going. CloseMapPanel needs the
// same key to stop it.
void RepeatInASecond(CommonWorkFlow::Callback<> loop, const std::string& key) {
    if (GameController* gc = GameController::_instance) gc->mLogicScheduler.Schedule(std::move(loop), 1.0f, key);
}

void CloseMapPanel(CommonWorkFlow::UIBase::BaseView* panel, const std::string& loopKey) {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    // The pending check is taken out before the panel closes, so it cannot run on a panel that has
    // gone.
    gc->mLogicScheduler.UnSchedule(loopKey);
    gc->ClosePanel(panel);
}

// Without a precision to_chars writes the shortest text that reads back as the same float,
// independent of the locale: 150 gives "150%", 12.5 gives "12.5%".
std::string PercentText(float percent) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, percent);
    if (ec != std::errc()) return "?%";
    return std::string(buf, end) + "%";
}

}  // namespace ProgressPanelParts
