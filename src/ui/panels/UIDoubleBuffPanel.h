// The double-profit panel: a video grants five minutes of double earnings; after it the video
// button waits out the Double's video pause, showing the time left.
#pragma once

#include "ui/panels/RewardPanelBase.h"

class UIDoubleBuffPanel : public RewardPanelBase {
    ENGINE_COMPONENT("UIDoubleBuffPanel")
public:
    engine::Text* descriptText = nullptr;  ///< "Content/DescriptText"

    void OnShow();
    void Awake() override;
    /// The analytics key of the n-th Double bought by video.
    static std::string VideoCountEvent(int count);

protected:
    bool VideoOffered() const override;
    void OnAdsState(bool offered) override;

private:
    void OnCloseClick();
    void OnAdsClick();
};
