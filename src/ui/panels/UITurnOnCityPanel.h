// The city-unlock panel: opens the current city, still locked, once the player's level reaches the
// city's level. It costs no money.
#pragma once

#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class Text;
}  // namespace engine

class UITurnOnCityPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UITurnOnCityPanel")
public:
    engine::Button* closeButton = nullptr;
    engine::Button* costButton = nullptr;          ///< "Content/CostButton": the unlock
    engine::Animation* costButtonAnimation = nullptr;
    engine::Text* costText = nullptr;              ///< the level needed, on the button
    engine::Text* titleText = nullptr;
    engine::Text* descriptText = nullptr;
    engine::Animation* contentAnimation = nullptr;  ///< the pop of "Content" when the panel shows

    void OnShow();
    /// Every second under "LoopCostButton": the button works from the city's level on.
    void LoopCostButton();
    void OnCostButtonClick();
    void OnCloseButtonClick();

    void Awake() override;

private:
    /// The level the current city needs; none for a city missing from the table.
    int UnlockLevel() const;
};
