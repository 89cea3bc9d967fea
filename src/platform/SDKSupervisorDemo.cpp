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
