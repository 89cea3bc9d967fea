// The speed-up and carnival offer panel: a video grants the offered boost.
#pragma once

#include "ui/panels/RewardPanelBase.h"

#include <string>

namespace engine {
class Image;
}

class UISpeedUpBuffPanel : public RewardPanelBase {
    ENGINE_COMPONENT("UISpeedUpBuffPanel")
public:
    engine::Text* descriptText = nullptr;  ///< "Content/DescriptText"
    engine::Image* iconImage = nullptr;    ///< "Content/Icon"
    std::string buffName;                  ///< "Speed" or "Special"

    void OnShow(const std::string& _buffName);
    void Awake() override;

private:
    /// "SpeedUp" for the Speed offer, "Carnival" for any other.
    std::string EventPrefix() const;
    void OnCloseClick();
    void OnAdsClick();
};
