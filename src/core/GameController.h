// The game object: the single instance of the game scene. It owns the logic scheduler, the event
// bus and the panel manager, holds the map root and the camera controller, starts the game and
// advances the logic tick every frame.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/Callback.h"
#include "common/CommonFlowEventMonitor.h"
#include "core/IncomeMeter.h"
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
namespace CommonWorkFlow {
class WebRequestMonitor;
}
namespace CommonWorkFlow::UIBase {
class BaseView;
class PanelManager;
}

class GameController : public engine::Component {
    ENGINE_COMPONENT("GameController")
public:
    GameController();
    ~GameController() override;

    static inline GameController* _instance = nullptr;  ///< the single instance, set on creation

    CommonWorkFlow::UIBase::PanelManager* m_Pm = nullptr;
    engine::AudioSource* m_AudioSource = nullptr;
    CommonWorkFlow::WebRequestMonitor* _webRequestMonitor = nullptr;  ///< network time, on this object
    MapRoot* _MapRoot = nullptr;                    ///< set in the scene
    CameraController* _cameraController = nullptr;  ///< set in the scene
    LogicScheduler mLogicScheduler;
    int32_t mLogicLoopIndex = 0;                    ///< logic tick counter
    IncomeMeter mIncomeMeter;                       ///< the planes' earnings of the last seconds
    std::unique_ptr<CommonFlowEventMonitor> _eventMonitor;
    int32_t currentTime = 0;                        ///< play clock: every 60th frame since start
    bool isOpenPhysicPanel = false;                 ///< a panel opened from the map is up
    std::string physicPanelOwner;                   ///< the panel whose open set isOpenPhysicPanel
    bool isOpenLoadingAdsPanel = false;             ///< a loading panel is up
    int64_t lastFrameTimeIndex = 0;                 ///< time index of the last frame run; 0 before the first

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
    /// The investment reset: every city rebuilt as for a new game, money 0, level 1, city 0 current.
    void ClearPlayerData();

    // Money and experience.
    void AddMoney(const BigInteger& money);
    void AddProfitMoney(const BigInteger& money);
    void AddExtraMoney(const BigInteger& money);
    void RemoveMoney(const BigInteger& money);
    void AddExp(const BigInteger& Exp);
    void RemoveExp();
    /// x x resetProfitMutil / 100, truncated (the investment factor).
    static BigInteger InvestmentFactor(const BigInteger& x);
    /// The panel templates the game opens ("Prefabs/UI/<name>/<name>"), the guide's among them.
    static const std::vector<std::string>& PanelTemplates();
    /// What the planes earned per second over the last few seconds, as the top bar shows it.
    BigInteger IncomePerSecond() { return mIncomeMeter.PerSecond(mLogicLoopIndex); }

    // Tween and animation helpers (the tween components' operations).
    // -- begin tween helpers --
    /// Tweens the local scale to (scale.x, scale.y, 0) in `timer` seconds, then `_callback`.
    void DoScale(engine::GameObject* obj, engine::Vector2 scale, float timer, CommonWorkFlow::Callback<> _callback);
    void DoScale(engine::Transform* obj, engine::Vector2 scale, float timer, CommonWorkFlow::Callback<> _callback);
    /// Tweens the world height to the current height plus `vec2Y`.
    void DoMoveY(engine::GameObject* obj, float vec2Y, float timer, CommonWorkFlow::Callback<> _callBack);
    void DoMoveY(engine::Transform* obj, float vec2Y, float timer, CommonWorkFlow::Callback<> _callBack);
    /// Tweens the world position to (endPos.x, endPos.y, 0).
    void DoMove(engine::GameObject* obj, engine::Vector2 endPos, float timer, CommonWorkFlow::Callback<> _callBack);
    void DoMove(engine::Transform* obj, engine::Vector2 endPos, float timer, CommonWorkFlow::Callback<> _callBack);
    /// Fades a text mesh (the component, or the one on the component's object) to `alpha`.
    void DoTextFade(engine::Component* obj, float alpha, float timer, CommonWorkFlow::Callback<> _callBack);
    /// Fades a sprite renderer (the component, or the one on its object) to `alpha`.
    void DoSpriteFade(engine::Component* obj, float alpha, float timer, CommonWorkFlow::Callback<> _callBack);
    /// Fades a canvas image (the component, or the one on its object) to `alpha`; the tween is kept
    /// after it ends (auto-kill off).
    void DoImageFade(engine::Component* obj, float alpha, float timer, CommonWorkFlow::Callback<> _callBack);
    /// Plays clip `animationName` backwards from its end; `_callBack` after the clip's length.
    void PlayBackwardAnimation(engine::Animation* animation, const std::string& animationName, CommonWorkFlow::Callback<> _callBack);
    /// Holds clip `animationName` at its start and starts the default clip.
    void StopAnimation(engine::Animation* animation, const std::string& animationName);
    // -- end tween helpers --

    // Panel opening operations.
    // -- begin panel operations --
    // One open per panel. Those of the map (and the loading panel) are refused while their guard flag
    // is up; the open sets it, the panel clears it when it closes.
    void OpenUIOffLinePanel(const BigInteger& award);
    void OpenUILevelUpAwardPanel(const BigInteger& award);
    void OpenUIDoubleBuffPanel();
    void OpenUISpeedUpBuffPanel(const std::string& buffName);
    void OpenUISuperPanelPanel(const std::string& type);
    void OpenUIMonsterBonusPanel();
    void OpenUILoadingAdsPanel(CommonWorkFlow::Callback<> callback);
    void OpenUIIncreasePlane_Platform(int index);
    void OpenUIStationDeblockPanel(int stationID);
    void OpenUITurnOnCityPanel();
    void OpenUIInvestmentPanel();
    void OpenUISettingPanel();
    void OpenUIStatisticsPanel();
    void OpenUIEvaluatePanel();
    void OpenUICrossExtensionPanel();
    void OpenEUAgreePanel();
    void OpenUIMaskPanel();
    /// Puts the new-player guide over the panels; it removes itself at once once the guide is done.
    void OpenNewPlayerGuide();
    /// The standard close of a panel: the one on top closes, and the map takes touches again 0.1 s
    /// after the main screen is back on top.
    void CloseCurrentPanelWithAnimation();
    /// Closes `panel` wherever it stands among the open panels; nothing else closes with it.
    void ClosePanel(CommonWorkFlow::UIBase::BaseView* panel);
    // -- end panel operations --

    // Time keeping, offline earnings, pause and focus.
    // -- begin time keeping --
    /// Seconds since the Unix epoch on the game's clock.
    static int64_t NowTimeIndex();
    /// Stores the leave time under "GatherImdex".
    void SaveGatherTime();
    /// The offline check: measures the time away and offers its earnings.
    void OfflineProfit();
    /// The money the open cities earn in `awardTime` seconds at 14.3 %, by Profit level.
    BigInteger GainOfflineEarn(int64_t awardTime);
    /// The offline estimate of `seconds` away (already capped), as the offline check pays it.
    static BigInteger OfflineAward(int64_t seconds);
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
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
    /// A panel has gone, however it went: the flags its open set go with it, and the map takes
    /// touches again 0.1 s after the main screen is back on top.
    void OnPanelClosed(const std::string& name);
    void PlayStartMusic();
    void SaveProgress();

    std::string mapRootPath_;          ///< scene path of the map root object
    std::string cameraControllerPath_;  ///< scene path of the camera object
};
