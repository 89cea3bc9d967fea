// The game object: the single instance of the game scene. It owns the logic scheduler, the event
// bus and the panel manager, holds the map root and the camera controller, starts the game and
// advances the logic tick every frame.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/CommonFlowEventMonitor.h"
#include "core/LogicScheduler.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/ui/EventTrigger.h"
#include "state/BigInteger.h"

namespace engine {
class Animation;
class AudioSource;
}  // namespace engine

class MapRoot;
class CameraController;
class WebRequestMonitor;
class PanelManager;

class GameController : public engine::Component {
    ENGINE_COMPONENT("GameController")
public:
    GameController();
    ~GameController() override;

    static inline GameController* _instance = nullptr;  ///< the single instance, set on creation

    PanelManager* m_Pm = nullptr;
    engine::AudioSource* m_AudioSource = nullptr;
    WebRequestMonitor* _webRequestMonitor = nullptr;
    MapRoot* _MapRoot = nullptr;                    ///< set in the scene
    CameraController* _cameraController = nullptr;  ///< set in the scene
    LogicScheduler mLogicScheduler;
    int32_t mLogicLoopIndex = 0;                    ///< logic tick counter
    std::unique_ptr<CommonFlowEventMonitor> _eventMonitor;
    int32_t currentTime = 0;                        ///< play clock: every 60th frame since start
    bool isOpenPhysicPanel = false;                 ///< a panel opened from the map is up
    bool isOpenLoadingAdsPanel = false;             ///< a loading panel is up

    std::array<std::string, 9> planeTrailName;      ///< trail material name per plane index
    std::vector<std::shared_ptr<engine::Material>> planeMaterialArray;  ///< set in the scene
    std::vector<const engine::Sprite*> planeSpriteArray;
    std::vector<const engine::Sprite*> stationSpriteArray;  ///< index 3 x city position + tower
    std::vector<const engine::Sprite*> towerSpriteArray;
    const engine::Sprite* moneySprite = nullptr;
    const engine::Sprite* speedUpSprite = nullptr;
    const engine::Sprite* specialBuffSprite = nullptr;
    const engine::Sprite* superPlaneSprite = nullptr;
    std::array<const engine::Sprite*, 2> lockSprite{};
    std::array<const engine::Sprite*, 2> bottomButtonSprite{};
    std::array<const engine::Sprite*, 2> planeInfoItemSprite{};
    std::array<const engine::Sprite*, 2> mapDeblockSprite{};

    int32_t logicLoopIndex() const { return mLogicLoopIndex; }
    int32_t CurrentTime() const { return currentTime; }

    const engine::Sprite* GetUITextures(const std::string& spriteName);
    const engine::Sprite* GetBuildingTextures(const std::string& spriteName);
    std::vector<const engine::Sprite*> GetPlaneAllTextures();
    std::shared_ptr<engine::Material> GetPlaneTrailMateril(int planeIndex);
    void PlayForwardAnimation(engine::Animation* animation, const std::string& animationName, CommonWorkFlow::Callback<> _callBack);
    void AddEventTrigger(engine::EventTrigger* eventTri, engine::EventTriggerType eventType,
                         CommonWorkFlow::Callback<engine::PointerEventData*> myFunction);
    void LoadGameSprites();

    // Money and experience.
    void AddMoney(const BigInteger& money);
    void AddProfitMoney(const BigInteger& money);
    void AddExtraMoney(const BigInteger& money);
    void RemoveMoney(const BigInteger& money);
    void AddExp(const BigInteger& Exp);
    void RemoveExp();
    /// x x resetProfitMutil / 100, truncated (the investment factor).
    static BigInteger InvestmentFactor(const BigInteger& x);

    // Tween and animation helpers (the tween components' operations).
    // -- begin tween helpers --
    // -- end tween helpers --

    // Panel opening operations.
    // -- begin panel operations --
    // -- end panel operations --

    // Time keeping, offline earnings, pause and focus.
    // -- begin time keeping --
    // -- end time keeping --

    // Lifecycle.
    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Seconds of play between two automatic saves, so a killed game loses at most this much.
    static constexpr int32_t kAutoSaveSeconds = 30;

private:
    void InitGameCtrl();
    void InitUIPerPool();
    void OpenUIMainAirport();
    void OpenUIEvaluatePanel();
    void OfflineProfit();
    void PlayStartMusic();
    void AutoSave();

    std::string mapRootPath_;          ///< scene path of the map root object
    std::string cameraControllerPath_;  ///< scene path of the camera object
};
