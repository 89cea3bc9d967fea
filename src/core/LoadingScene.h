// The loading scene: a progress bar through every percentage from 1 to 100, one per frame, with the
// pools, the bridge, the design tables and the saved progress loaded at set percentages, while the
// game scene loads in the background.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class SDKSupervisorDemo;

class LoadingScene : public engine::Component {
    ENGINE_COMPONENT("LoadingScene")
public:
    engine::Slider* mySlider = nullptr;
    engine::Text* sliderTex = nullptr;    ///< the "Persent" child of the bar
    SDKSupervisorDemo* _SDk = nullptr;
    engine::Component* _GA = nullptr;     ///< analytics client B, started at 20 %
    const engine::Prefab* planeItem = nullptr;
    const engine::Prefab* station = nullptr;
    const engine::Prefab* planeTrail = nullptr;
    const engine::Prefab* stationMoneyText = nullptr;
    const engine::Prefab* superPlaneItem = nullptr;
    const engine::Prefab* moneyEffect = nullptr;
    const engine::Prefab* moneySpecialEffect = nullptr;
    const engine::Prefab* monsterItem = nullptr;
    const engine::Prefab* MissileItem = nullptr;

    /// Starts the loading routine.
    void LoadButton();
    void SetLoadingPercentage(int displayProgress);

    /// The loading stopped on broken data; the bar shows the error.
    bool failed() const { return failed_; }
    /// Headless runs end the process when the loading stops.
    static inline bool quitOnFailure = false;

    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadingRoutine();
    void RunStep(int p);
    void Fail(const std::string& why);

    std::string sliderPath_;
    std::string sdkPath_;
    engine::Settings templatePaths_;
    bool failed_ = false;
};
