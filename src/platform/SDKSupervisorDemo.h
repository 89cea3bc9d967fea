// The native-bridge object of the loading scene. It carries the DBManager, survives the scene switch
// and stands between the game and the native layer (advertisements, analytics, configuration).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "engine/Component.h"

class SDKSupervisorDemo : public engine::Component {
    ENGINE_COMPONENT("SDKSupervisorDemo")
public:
    static inline SDKSupervisorDemo* _ins = nullptr;
    /// A rewarded video is playing (returning from it is not an absence).
    static inline bool ADSPlaying = false;

    /// Start-up at 50 % of the loading: the bridge, then the first loading step of the DBManager on
    /// this object; the object is kept across scene loads. false when the loading step stopped.
    bool InitSDKDemoInLoadingScreen();
    /// Tells the native layer the player's level has passed 9.
    void UnlockForADS(const std::string& level);

    // What the panels call. Until the native layer is built nothing reports a video ready and no
    // request reaches a native layer (a warning says so); results arrive through receivedAdMsg.
    /// A rewarded video is ready to be shown.
    bool HasVideoADS() const { return m_HasVideoADS; }
    /// Asks for an advertisement (kind 1 full screen, 2 rewarded video); `isfinish` runs on a reward.
    void ShowADS(int32_t adType, int32_t adPlace, CommonWorkFlow::Callback<> isfinish = nullptr);
    /// An advertisement result of the native layer: availability (msgType 0), reward (1), play status (2).
    void receivedAdMsg(const nlohmann::json& jobj);
    /// A design event through the statistics table: its key and optional values.
    static void GADesignEvent(const std::string& strArgs, const std::vector<std::string>& args = {});
    /// A design event whose id is given whole.
    static void GADesignEvent_NoKey(const std::string& strArgs);
    /// The native layer's test switch (test money on the settings button).
    static bool isTest() { return false; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_HasVideoADS = false;
    bool m_HasScreenADS = false;
    bool m_HasBanner = false;
    int32_t m_AdPlace = 0;
    CommonWorkFlow::Callback<> _isfinish;  ///< finish callback of the last request
};
