// The monster bonus panel: the reward for shooting down the monster.
#pragma once

#include "ui/panels/RewardPanelBase.h"

class UIMonsterBonusPanel : public RewardPanelBase {
    ENGINE_COMPONENT("UIMonsterBonusPanel")
public:
    engine::Button* sureButton = nullptr;  ///< "Content/SureButton"

    void OnShow();
    void Awake() override;

private:
    void OnSureClick();
};
