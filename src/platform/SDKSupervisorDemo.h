// The game's native-bridge object of the loading scene: the one supervisor the other parts of the
// game reach through `_ins`. It carries the DBManager, survives the scene switch and adds the day
// event of the day count.
#pragma once

#include <cstdint>
#include <string>

#include "platform/SDKSupervisor.h"

class SDKSupervisorDemo : public CommonWorkFlow::SDKManager::SDKSupervisor {
    ENGINE_COMPONENT("SDKSupervisorDemo")
public:
    static inline SDKSupervisorDemo* _ins = nullptr;

    bool InitSDKDemoInLoadingScreen() override;
    void init() override;
    void ShowADS(int32_t adType, int32_t adPlace, CommonWorkFlow::Callback<> isfinish) override;
    /// A request without a finish callback.
    void ShowADS(int32_t adType, int32_t adPlace) { ShowADS(adType, adPlace, nullptr); }
    void receivedAdMsg(const nlohmann::json& jobj) override;

    /// The day event: "Day<days>Start_UnlockLine:0". It comes before analytics are up during the
    /// start-up, so it waits for them and is recorded as soon as they are.
    static void CountUnLockTable(int day);

    /// A rewarded video is ready (none without a bridge).
    static bool VideoReady() { return _ins && _ins->HasVideoADS(); }

    void Awake() override;
    void OnDestroy() override;
};
