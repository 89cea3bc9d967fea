// The waiting-for-video panel: eight seconds for a video to become ready.
#include "ui/panels/UILoadingAdsPanel.h"

#include "core/GameController.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"

// Waits for a video on behalf of a caller and holds that caller's reward meanwhile. OnShow stores
// the reward and starts LoopTimeText, which reschedules itself each second until a video is ready
// or the count runs out. Update turns the icon while timeCount is not negative.
void UILoadingAdsPanel::Awake() {
    TimeText = Part<engine::Text>("LoadingInfo/TimeText");
    descriptText = Part<engine::Text>("LoadingInfo/Text");
    loadingIcon = Part<engine::Image>("LoadingInfo/Image");
}

void UILoadingAdsPanel::OnShow(CommonWorkFlow::Callback<> _callback) {
    callback = std::move(_callback);
    timeCount = 8;
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("LoadingAds");
    LoopTimeText();
}

void UILoadingAdsPanel::Finish() {
    callback = nullptr;
    Close();
}

void UILoadingAdsPanel::LoopTimeText() {
    if (TimeText) TimeText->text = std::to_string(timeCount);
    GameController* gc = Game();
    if (SDKSupervisorDemo::VideoReady()) {
        if (gc) gc->mLogicScheduler.UnSchedule("LoopTimeText");
        SDKSupervisorDemo::_ins->ShowADS(2, 1, WhileShown([this] {
            // The reward moves to a local before Close, so it outlives the panel's own copy and
            // runs with the panel already closed.
            CommonWorkFlow::Callback<> reward = std::move(callback);
            callback = nullptr;
            Close();
            if (reward) reward();
        }));
        // Closed before its end, the video pays nothing, and the panel must not wait for it for ever.
        SDKSupervisorDemo::_ins->OnVideoClosedWithoutReward(WhileShown([this] { Finish(); }));
        return;
    }
    // The counter shows 8 down to 0: the pass that shows 0 makes it -1 and finishes, eight seconds
    // after the first.
    timeCount -= 1;
    if (timeCount >= 0) {
        if (gc) gc->mLogicScheduler.Schedule([this] { LoopTimeText(); }, 1.0f, "LoopTimeText");
        return;
    }
    if (gc) gc->mLogicScheduler.UnSchedule("LoopTimeText");
    Finish();
}

void UILoadingAdsPanel::OnExit() {
    if (GameController* gc = Game()) gc->mLogicScheduler.UnSchedule("LoopTimeText");
    // A negative count is what makes Update stop turning the icon.
    timeCount = -1;
    RewardPanelBase::OnExit();
}

void UILoadingAdsPanel::Update() {
    if (timeCount < 0 || !loadingIcon) return;
    engine::Transform* t = loadingIcon->transform();
    t->SetLocalEulerZ(t->localEulerZ() + 5.0f);
}
