// Bridge start-up as far as the loading needs it; the native layer itself comes with its subsystem.
#include "platform/SDKSupervisorDemo.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/DBManager.h"

void SDKSupervisorDemo::Awake() { _ins = this; }

void SDKSupervisorDemo::OnDestroy() {
    if (_ins == this) _ins = nullptr;
}

bool SDKSupervisorDemo::InitSDKDemoInLoadingScreen() {
    engine::Log::Debug("waiting for its subsystem: native bridge init");
    gameObject()->DontDestroyOnLoad();
    DBManager* db = GetComponent<DBManager>();
    if (!db) {
        engine::Log::Error("the bridge object carries no DBManager");
        return false;
    }
    return db->StartLoading();
}

void SDKSupervisorDemo::UnlockForADS(const std::string& level) {
    engine::Log::Debug("waiting for its subsystem: native call ff UnlockForADS " + level);
}

void SDKSupervisorDemo::ShowADS(int32_t adType, int32_t adPlace, CommonWorkFlow::Callback<> isfinish) {
    _isfinish = std::move(isfinish);
    m_AdPlace = adPlace;
    if (adType == 2) {
        ADSPlaying = true;
        m_HasVideoADS = false;
    } else if (adType == 1) {
        ADSPlaying = true;
        m_HasScreenADS = false;
    } else if (adType == 0) {
        m_HasBanner = false;
    }
    engine::Log::Warning("waiting for its subsystem: advertisement " + std::to_string(adType) + " at place " +
                         std::to_string(adPlace) + " has no native layer to show it");
}

void SDKSupervisorDemo::receivedAdMsg(const nlohmann::json& jobj) {
    const auto num = [&](const char* key) {
        auto it = jobj.find(key);
        return it != jobj.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    const int kind = num("adType");
    switch (num("msgType")) {
        case 0:
            if (kind == 2) m_HasVideoADS = num("hasAd") != 0;
            else if (kind == 1) m_HasScreenADS = num("hasAd") != 0;
            else if (kind == 0) m_HasBanner = num("hasAd") != 0;
            break;
        case 1:
            if (num("reward") == 0) break;
            if (_isfinish) _isfinish();
            ADSPlaying = false;
            break;
        case 2:
            if (num("adPlayStatus") != 0) break;
            ADSPlaying = false;
            if (kind == 1 && _isfinish) _isfinish();
            break;
        default:
            break;
    }
}

void SDKSupervisorDemo::GADesignEvent(const std::string& strArgs, const std::vector<std::string>& args) {
    std::string line = "waiting for its subsystem: design event " + strArgs;
    for (const auto& a : args) line += " " + a;
    engine::Log::Debug(line);
}

void SDKSupervisorDemo::GADesignEvent_NoKey(const std::string& strArgs) {
    engine::Log::Debug("waiting for its subsystem: design event " + strArgs);
}
