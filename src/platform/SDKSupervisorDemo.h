// The native-bridge object of the loading scene. It carries the DBManager, survives the scene switch
// and stands between the game and the native layer (advertisements, analytics, configuration).
#pragma once

#include <string>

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

    void Awake() override;
    void OnDestroy() override;
};
