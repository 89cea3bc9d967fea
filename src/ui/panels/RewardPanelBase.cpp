// Shared parts and behaviour of the reward and boost panels.
#include "ui/panels/RewardPanelBase.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/widgets/ImageGrey.h"


void RewardPanelBase::Event(const std::string& key, const std::vector<std::string>& args) {
    SDKSupervisorDemo::GADesignEvent(key, args);
}

GameController* RewardPanelBase::Game() { return GameController::_instance; }

// Names this panel explicitly instead of closing whichever is on top.
void RewardPanelBase::Close() {
    if (GameController* gc = Game()) gc->ClosePanel(this);
}

void RewardPanelBase::OnExit() {
    // Makes every callback wrapped by WhileShown during this showing stale, before the base class
    // does its part of the exit.
    ++showing_;
    BaseView::OnExit();
}

// Copies the counter now and compares it when the callback runs: wrapped at 4, it does nothing
// once OnExit has made the counter 5, even if the panel is open again. The comparison reads a
// member, so the panel object must still exist then.
CommonWorkFlow::Callback<> RewardPanelBase::WhileShown(CommonWorkFlow::Callback<> step) {
    return [this, showing = showing_, step = std::move(step)] {
        if (showing == showing_ && step) step();
    };
}

void RewardPanelBase::FindParts(const std::string& titlePath, const std::string& adsPath) {
    panelAnimation = GetComponent<engine::Animation>();
    // Tested with Find first because Part would log a missing child, and not every panel has a
    // close button; the award text below is handled alike.
    if (transform()->Find("Content/CloseButton")) closeButton = Part<engine::Button>("Content/CloseButton");
    adsButton = Part<engine::Button>(adsPath);
    if (adsButton) {
        adsButtonAnimation = adsButton->GetComponent<engine::Animation>();
        adsButtonText = Part<engine::Text>(adsPath + "/Text");
    }
    titleText = Part<engine::Text>(titlePath);
    if (transform()->Find("Content/AwardText")) awardText = Part<engine::Text>("Content/AwardText");
}

// Refreshes the button and then schedules itself again. The loop goes on even for a panel without
// a video button.
void RewardPanelBase::LoopAdsState(const std::string& key) {
    if (adsButton) {
        const bool ready = VideoOffered();
        adsButton->interactable = ready;
        if (auto* image = adsButton->GetComponent<engine::Image>()) {
            if (ready) image->material = nullptr;
            else ImageGrey::OnImageGrey(image);
        }
        // Runs after the standard state is set, so an override can still adjust the button.
        OnAdsState(ready);
    }
    // Every showing starts the loop again while its entry is still pending (no close ends it): taken
    // out first, the entry stands in the list once instead of once more per showing.
    if (GameController* gc = Game()) {
        gc->mLogicScheduler.UnSchedule(key);
        gc->mLogicScheduler.Schedule([this, key] { LoopAdsState(key); }, 1.0f, key);
    }
}

// The default follows the bridge alone. LoopAdsState and RequestVideo both ask here, so an
// override changes the button's look and the click together.
bool RewardPanelBase::VideoOffered() const { return SDKSupervisorDemo::VideoReady(); }

bool RewardPanelBase::RequestVideo(const std::string& clickEvent, CommonWorkFlow::Callback<> onReward, int place) {
    // Asked again at the click, since the button's state can be up to a second old.
    if (!VideoOffered()) return false;
    if (adsButtonAnimation) adsButtonAnimation->Play();
    Event(clickEvent);
    SDKSupervisorDemo::_ins->ShowADS(2, place, WhileShown(std::move(onReward)));
    // True means that a video was requested, not that the reward was earned; that arrives later
    // through `onReward`.
    return true;
}
