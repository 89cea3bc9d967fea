// What the reward and boost panels share: their parts, the video button that follows the bridge's
// availability, the video request, and paying or closing through the game object.
#pragma once

#include <string>
#include <vector>

#include "common/Callback.h"
#include "state/BigInteger.h"
#include "ui/panels/PanelPart.h"
#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class Text;
}  // namespace engine

class GameController;

class RewardPanelBase : public CommonWorkFlow::UIBase::BaseView {
public:
    engine::Animation* panelAnimation = nullptr;
    engine::Button* closeButton = nullptr;          ///< "Content/CloseButton"
    engine::Button* adsButton = nullptr;            ///< the video button ("Content/ADSButton" unless named otherwise)
    engine::Animation* adsButtonAnimation = nullptr;
    engine::Text* adsButtonText = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* awardText = nullptr;              ///< "Content/AwardText"
    BigInteger awardCount{0};                       ///< the award shown, kept for payment

private:
    int showing_ = 0;  ///< counts the times the panel went, so that an answer knows its showing

public:

    /// A design event (no-op without a bridge).
    static void Event(const std::string& key, const std::vector<std::string>& args = {});

protected:
    /// Finds the common parts; `titlePath` and `adsPath` differ between panels.
    void FindParts(const std::string& titlePath, const std::string& adsPath = "Content/ADSButton");
    /// The component T on the child at `path`; a missing part is logged and the panel still opens.
    template <class T>
    T* Part(const std::string& path) {
        return PanelPart<T>(*this, path);
    }
    /// Every second under `key`: the video button enabled and normal when a video is offered, else
    /// disabled and grey.
    void LoopAdsState(const std::string& key);
    /// A video is ready and this panel offers it now.
    virtual bool VideoOffered() const;
    /// Called with each refresh of the video button's state.
    virtual void OnAdsState(bool offered) { (void)offered; }
    /// The video click: false (nothing done) while no video is offered; otherwise the button's
    /// animation, `clickEvent`, and a rewarded video whose reward runs `onReward`.
    bool RequestVideo(const std::string& clickEvent, CommonWorkFlow::Callback<> onReward, int place = 0);
    /// Closes this panel wherever it stands: a late answer of the native layer must not close
    /// whatever panel came up since.
    void Close();
    /// `step`, to run only while this showing of the panel lasts: a video that ends after its panel
    /// went pays nothing.
    CommonWorkFlow::Callback<> WhileShown(CommonWorkFlow::Callback<> step);
    void OnExit() override;
    static GameController* Game();
};
