// The waiting-for-video panel: counts 8 seconds down, shows a video as soon as one is ready and
// then runs the reward it was opened for; without a video, or with one closed early, it closes with
// nothing paid.
#pragma once

#include "ui/panels/RewardPanelBase.h"

namespace engine {
class Image;
}

class UILoadingAdsPanel : public RewardPanelBase {
    ENGINE_COMPONENT("UILoadingAdsPanel")
public:
    engine::Text* TimeText = nullptr;       ///< "LoadingInfo/TimeText"
    engine::Text* descriptText = nullptr;   ///< "LoadingInfo/Text"
    engine::Image* loadingIcon = nullptr;   ///< "LoadingInfo/Image"
    CommonWorkFlow::Callback<> callback;    ///< the reward to run after the video
    int timeCount = 8;                      ///< seconds left on the counter

    void OnShow(CommonWorkFlow::Callback<> _callback);
    /// One second of the counter, under "LoopTimeText".
    void LoopTimeText();

    void Awake() override;
    void Update() override;
    /// However the panel goes, its countdown goes with it.
    void OnExit() override;

private:
    /// Closes the panel without its reward (both panel guards go with it).
    void Finish();
};
