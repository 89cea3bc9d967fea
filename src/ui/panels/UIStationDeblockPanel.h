// The tower-unlock panel: opens the current city's second or third tower once the player's level
// reaches the tower's level. It costs no money, and the tower's first plane comes free.
#pragma once

#include "state/StationData.h"
#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine

class UIStationDeblockPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIStationDeblockPanel")
public:
    engine::Button* moneyButton = nullptr;              ///< "Content/MoneyButton": the unlock
    engine::Animation* moneyButtonAnimation = nullptr;
    engine::Text* moneyText = nullptr;                  ///< the level needed, on the button
    engine::Button* closeButton = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* descriptText = nullptr;
    engine::Image* towerImage = nullptr;
    engine::Animation* contentAnimation = nullptr;      ///< the pop of "Content" when the panel shows
    int currentCost = 0;   ///< the level the tower needs
    int stationID = 0;     ///< the tower shown, 1 or 2
    StationData stationData;  ///< the tower's record while it is written back

    void OnShow(int _stationID);
    /// Every second under "LoopMoneyButtonState": the button works from the tower's level on.
    void LoopMoneyButtonState();
    void OnMoneyButtonClick();
    void OnCloseButtonClick();

    void Awake() override;
};
