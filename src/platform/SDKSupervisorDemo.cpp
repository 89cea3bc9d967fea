// The game's supervisor: its instance, the day event, and the start-up the loading scene calls.
#include "platform/SDKSupervisorDemo.h"

// Publishes the live supervisor in `_ins` and wraps the base start-up with the day event.
void SDKSupervisorDemo::Awake() { _ins = this; }

void SDKSupervisorDemo::OnDestroy() {
    if (_ins == this) _ins = nullptr;
}

bool SDKSupervisorDemo::InitSDKDemoInLoadingScreen() { return SDKSupervisor::InitSDKDemoInLoadingScreen(); }

void SDKSupervisorDemo::init() {
    _ins = this;
    // Must be registered before the base init, which runs the day count inside itself, ahead of
    // the analytics start.
    CaculateDayAction([](int day) { CountUnLockTable(day); });
    SDKSupervisor::init();
    if (!pendingDayEvent_.empty() && isInitSDK) {
        std::string id;
        // The swap empties the pending event before it is sent, so a repeated init does not record
        // it twice.
        id.swap(pendingDayEvent_);
        GADesignEvent_NoKey(id);
    }
}

void SDKSupervisorDemo::ShowADS(int32_t adType, int32_t adPlace, CommonWorkFlow::Callback<> isfinish) {
    SDKSupervisor::ShowADS(adType, adPlace, std::move(isfinish));
}

void SDKSupervisorDemo::receivedAdMsg(const nlohmann::json& jobj) { SDKSupervisor::receivedAdMsg(jobj); }

void SDKSupervisorDemo::CountUnLockTable(int day) {
    std::string id = "Day" + std::to_string(day) + "Start_UnlockLine:" + std::to_string(0);
    if (!isInitSDK) {
        pendingDayEvent_ = std::move(id);
        return;
    }
    GADesignEvent_NoKey(id);
}
