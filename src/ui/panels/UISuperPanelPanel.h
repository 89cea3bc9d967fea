// The super-plane panel: the bonus of a tapped super plane, paid after a video.
#pragma once

#include "ui/panels/RewardPanelBase.h"

class UISuperPanelPanel : public RewardPanelBase {
    ENGINE_COMPONENT("UISuperPanelPanel")
public:
    void OnShow(const std::string& type);
    void Awake() override;

private:
    /// Restarts the super-plane timer, closes and frees the map's panel guard.
    void Finish();
    void OnCloseClick();
    void OnAdsClick();
};
