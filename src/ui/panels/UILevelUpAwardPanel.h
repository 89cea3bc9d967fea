// The level-up award panel: the level's bonus paid plain, or three times after a video.
#pragma once

#include "ui/panels/RewardPanelBase.h"

class UILevelUpAwardPanel : public RewardPanelBase {
    ENGINE_COMPONENT("UILevelUpAwardPanel")
public:
    engine::Button* sureButton = nullptr;  ///< "Content/SureButton", the video button
    engine::Animation* sureButtonAniamtion = nullptr;
    engine::Text* sureButtonText = nullptr;

    void OnShow(const BigInteger& award);
    void Awake() override;

private:
    void OnCloseClick();
    void OnAdsClick();
};
