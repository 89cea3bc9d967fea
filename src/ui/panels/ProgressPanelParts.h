// Pieces the three progress panels share: finding their parts, the unlock and video button states
// and their once-a-second checks, the close of a map panel, the level reports of a tower reached,
// and the multiplier text.
#pragma once

#include <string>
#include <string_view>

#include "common/Callback.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "ui/panels/PanelPart.h"

namespace CommonWorkFlow::UIBase {
class BaseView;
}

namespace engine {
class Button;
}
class PlaneController;
struct MapAndStationData;

namespace ProgressPanelParts {

/// The component T on the panel's child at `path`; a missing part is logged and gives none, so the
/// panel still opens and only that part stays blank.
template <class T>
T* Part(const engine::Component* view, std::string_view path) {
    return PanelPart<T>(*view->gameObject(), std::string(path));
}

/// A button that can be pressed has its image's normal material; one that cannot is greyed.
void SetButtonState(engine::Button* button, bool enabled);

/// The unlock levels of a city; none (logged) when the table has no row for it.
const MapAndStationData* UnlockLevels(const std::string& city);

/// The current city's controller on the map, or none.
PlaneController* CurrentCityController();

/// The city's tower view redraws its lock badges after a tower opened.
void RefreshLockBadges(PlaneController* city);

/// Analytics for reaching tower `finished` (3 x city index + tower): client A's level reports
/// "Level-<finished>" finished and "Level-<finished + 1>" started, and for players of the newer
/// birth dates the keyless design event "<resetTimes>reset_<finished + 1>tower".
void ReportTowerReached(int finished);

/// Runs `loop` again in a second under `key`: the panels' once-a-second button checks.
void RepeatInASecond(CommonWorkFlow::Callback<> loop, const std::string& key);

/// The close of a panel opened from the map: its button check stops and it closes (the map takes
/// taps again as it goes).
void CloseMapPanel(CommonWorkFlow::UIBase::BaseView* panel, const std::string& loopKey);

/// A multiplier in percent as the panel shows it: the float's shortest decimal form and "%".
std::string PercentText(float percent);

}  // namespace ProgressPanelParts
