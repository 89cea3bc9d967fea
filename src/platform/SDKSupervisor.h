// The game's side of the native layer: opens it, reads its configuration parameters, starts the
// analytics clients, sends every request by method name and keeps the advertisement state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Callback.h"
#include "engine/Component.h"
#include "platform/ISupervisorCore.h"
#include "platform/NativeObject.h"

class DBManager;

namespace CommonWorkFlow::SDKManager {

class AndroidSDKMsgHandler;

class SDKSupervisor : public engine::Component, public ISupervisorCore {
    ENGINE_COMPONENT("SDKSupervisor")
public:
    /// Start-up at 50 % of the loading: the bridge, then the first loading step of the DBManager on
    /// this object, which is kept across scene loads. false when that loading step stopped.
    virtual bool InitSDKDemoInLoadingScreen();
    void init() override;
    void DeployPlatform() override;
    void DeployStatistical() override;
    /// The day count: whole days since the first day of play, once per new day.
    virtual void caculatePlayer7Day();
    void DeployUsefullFunc() override;
    /// Asks for an advertisement (0 banner, 1 full screen, 2 rewarded video); `isfinish` runs on a
    /// reward (and, for a full-screen one, when it closes).
    virtual void ShowADS(int32_t adType, int32_t adPlace, Callback<> isfinish);
    /// An advertisement result: availability (msgType 0), reward (1), play status (2). A member that
    /// is present but not a whole number drops the message; a missing one reads as 0.
    virtual void receivedAdMsg(const nlohmann::json& jobj);
    /// `closed` runs once if the rewarded video of the last request closes without its reward (the
    /// player closed it early); set it right after the request.
    void OnVideoClosedWithoutReward(Callback<> closed) { _isclosed = std::move(closed); }

    bool HasBanner() const { return m_HasBanner; }
    bool HasScreenADS() const { return m_HasScreenADS; }
    bool HasVideoADS() const { return m_HasVideoADS; }
    int32_t AdPlace() const { return m_AdPlace; }
    /// Called with the whole days since the first day of play.
    void CaculateDayAction(Callback<int> action) { _CaculateDayAction = std::move(action); }

    void UnlockForADS(const std::string& level);
    void RemoveADS();
    void FBDataLevel(int32_t level);
    void FBDataTrutorial(int32_t success);
    void FBDataUnlock(int32_t line);
    /// The native consent dialog ("showConsent").
    void Privacy();
    /// The settings panel's privacy request ("sc").
    void CallAndroid();
    /// The cross-promotion record as a JSON object text; empty without a native layer.
    std::string CallCrossExtension();
    bool IsShowReview() const;
    std::string GetReviewUrl() const;
    std::string GetDefaultLanguage() const;

    /// A design event through the statistics table: its key and optional values.
    static void GADesignEvent(const std::string& strArgs, const std::vector<std::string>& args = {});
    /// A design event whose id is given whole.
    static void GADesignEvent_NoKey(const std::string& strArgs);
    /// The "isCommonLog" test switch.
    static bool isTest();
    static void SharedApplication() {}
    static void ShowConsent() {}
    void ShowIOSAdvertisement(int32_t /*adType*/, Callback<> /*finish*/) {}
    void RewardVedioLoaded(const std::string& /*adsStr*/) {}
    void RewardVedioFinished(bool /*isFinish*/) {}
    void RemoveBanner() {}

    AndroidSDKMsgHandler* handler() const { return _androidSDKMsgHandler; }
    DBManager* dataManager() const { return _dBManager; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    /// An interstitial or rewarded video is on screen. Process-wide, so that the offline check can
    /// read it before and without a supervisor.
    static inline bool ADSPlaying = false;
    /// Analytics are started; design events are dropped while false.
    static inline bool isInitSDK = false;
    /// The native layer's object, obtained once at start-up.
    static inline std::shared_ptr<NativeObject> sdkLogic;
    /// The configuration parameters, read once; none when the layer has none or they do not parse.
    static inline std::optional<nlohmann::json> configParams;
    /// Cached "isCommonLog": 1 on, 0 off, -1 until read.
    static inline int32_t isCommonLog = -1;

    /// A parameter as a whole number (a JSON integer or a text spelling one, within 64 bits); none
    /// when the parameters lack it or it is anything else.
    static std::optional<int64_t> ParamWhole(const char* key);
    /// ParamWhole, or `fallback`.
    static int64_t ParamInt(const char* key, int64_t fallback);
    /// A parameter as text, or `fallback` when the parameters lack it.
    static std::string ParamText(const char* key, const std::string& fallback = "");
    /// Back to the state of a fresh process (tests).
    static void ResetStatics();

    /// Today's local date as "yyyyMMdd".
    static std::string TodayText();

protected:
    void UserbirthDayInfor();
    void sdkLogicInit();
    void GetConfigParam();
    static void NewDesignEvent(const std::string& id);
    /// A day event that came before analytics were up; recorded once they are.
    static inline std::string pendingDayEvent_;

    AndroidSDKMsgHandler* _androidSDKMsgHandler = nullptr;
    bool m_HasBanner = false;
    bool m_HasScreenADS = false;
    bool m_HasVideoADS = false;
    int32_t m_AdPlace = 0;
    Callback<> _isfinish;  ///< finish callback of the last request; kept until the next one
    Callback<> _isclosed;  ///< the last request's video closed without its reward; dropped on a reward
    Callback<int> _CaculateDayAction;
    DBManager* _dBManager = nullptr;
};

}  // namespace CommonWorkFlow::SDKManager
