// Game object start-up, the per-frame tick, the play clock, sprites and animation helpers.
#include "core/GameController.h"

#include "common/CEventMonitor.h"
#include "core/PPTextureManage.h"
#include "core/SaveWatch.h"
#include "core/TimeHelper.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/render/Animation.h"
#include "engine/AudioSource.h"
#include "platform/MSoundManager.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/WebRequestMonitor.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "ui/framework/PanelManager.h"
#include "ui/widgets/SaveNotice.h"
#include "world/MapRoot.h"
#include "world/CameraController.h"

// Starts the game object and keeps it running. Configure takes the scene's settings, Awake
// publishes the instance, finds the map and camera and runs InitGameCtrl, and Start offers the
// guide and the offline earnings before the first save. From then on Update runs one logic tick
// per frame, while LateUpdate uses every 60th frame for the play clock, the statistics and the
// autosave. The rest looks up sprites and trail materials and wires animations and pointer events.
GameController::GameController() : mLogicScheduler(this) {
    for (int i = 0; i < 9; ++i) planeTrailName[static_cast<std::size_t>(i)] = "Trail";
    planeTrailName[6] = "Trail_Green";
    planeTrailName[7] = "Trail_Blue";
    planeTrailName[8] = "Trail_Red";
}

GameController::~GameController() {
    // Another object may have put itself here in its own Awake; clearing without the test would
    // wipe that live pointer.
    if (_instance == this) _instance = nullptr;
}

void GameController::Configure(const engine::Settings& s) {
    // The present value is passed as the fallback, so a scene that leaves the key out keeps it.
    mapRootPath_ = engine::ReadString(s, "mapRoot", mapRootPath_);
    cameraControllerPath_ = engine::ReadString(s, "cameraController", cameraControllerPath_);
    if (auto it = s.find("planeMaterials"); it != s.end() && it->is_array()) {
        // Emptied only once the setting is known to be an array. An empty array therefore leaves
        // no materials, and GetPlaneTrailMateril then returns null.
        planeMaterialArray.clear();
        for (const auto& m : *it) {
            auto mat = std::make_shared<engine::Material>();
            // An unnamed material becomes "Trail", the name that planes 0 to 5 look for.
            mat->name = engine::ReadString(m, "name", "Trail");
            mat->color = engine::ReadColor(m, "color", mat->color);
            mat->additive = engine::ReadBool(m, "additive", false);
            planeMaterialArray.push_back(mat);
        }
    }
}

void GameController::Awake() {
    // Published before the start-up work below, so that code reached from InitGameCtrl can already
    // find the game object.
    _instance = this;
    m_AudioSource = GetComponent<engine::AudioSource>();
    _webRequestMonitor = GetComponent<CommonWorkFlow::WebRequestMonitor>();
    engine::Application::SetTargetFrameRate(TimeHelper::GameIndex);
    engine::Application::SetVSyncCount(0);
    engine::Input::multiTouchEnabled = false;
    // An empty path means a scene without a map and stays silent. A path that finds nothing is
    // logged later, in InitGameCtrl.
    if (!mapRootPath_.empty())
        if (engine::GameObject* root = engine::GameObject::Find(mapRootPath_)) _MapRoot = root->GetComponent<MapRoot>();
    if (engine::GameObject* cam = engine::GameObject::Find(cameraControllerPath_)) _cameraController = cam->GetComponent<CameraController>();
    // Must follow the look-ups above, since it starts the map through _MapRoot.
    InitGameCtrl();
    // Level 9 does not pass, level 10 does. The level is tested at start-up, so a player beyond it
    // causes the call on every start.
    if (GameDataUtils::_userData.currentUserLevel > 9) {
        if (SDKSupervisorDemo::_ins) SDKSupervisorDemo::_ins->UnlockForADS("10");
    }
}

void GameController::InitGameCtrl() {
    m_Pm = CommonWorkFlow::UIBase::PanelManager::instance();
    // Hooked up before the first panel opens; the guard flags are lowered in OnPanelClosed and
    // would stay up without it.
    if (m_Pm && m_Pm->windowSwitch()) m_Pm->windowSwitch()->onPanelClosed = [this](const std::string& name) { OnPanelClosed(name); };
    LoadGameSprites();
    InitUIPerPool();
    OpenUIMainAirport();
    _eventMonitor = std::make_unique<CommonFlowEventMonitor>();
    // The map starts last, when the sprites, the main screen and the event monitor are in place.
    if (_MapRoot) _MapRoot->initMapRoot();
    else if (!mapRootPath_.empty()) engine::Log::Error("no MapRoot at '" + mapRootPath_ + "': the world does not start");
}

void GameController::ClearPlayerData() {
    // Tested before anything is changed, so that a missing map does not leave the player data half
    // reset.
    if (!_MapRoot) {
        engine::Log::Error("ClearPlayerData: there is no map root");
        return;
    }
    _MapRoot->ResetCityInfo();
    GameDataUtils::_currentGameCityData = GameCityData{};
    // A new list takes the place of the old one, which is not emptied in place.
    GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>();
    MapRoot::DataManager().ClearPlayerDataByReset();
    // The bonus events leave the cities that are locked again, and count the planes left.
    _MapRoot->FollowLastUnlockedCity();
    if (_cameraController) _cameraController->LerpCamera(0);
    CEventMonitor<CEventObj>::DisPatchEvent("PlayInvestAniamtion", nullptr);
    _MapRoot->ClearMonsterItem(false);
    _MapRoot->ClearSuperPlaneItem();
    _MapRoot->LoopSuperPlaneBuffAppearTime();
    if (GameDataUtils::_cityNameDataList && !GameDataUtils::_cityNameDataList->empty())
        _MapRoot->OpenCityStation(GameDataUtils::_cityNameDataList->front());
    _MapRoot->ResetCityLockState();
    if (GameDataUtils::isNewRegisterByBirthData)
        SDKSupervisorDemo::GADesignEvent_NoKey(std::to_string(GameDataUtils::_userData.resetTimes) + "reset_1tower");
}

void GameController::PlayStartMusic() { CommonWorkFlow::SoundManager::MSoundManager::StartGameMusic(); }

// The order matters: what loading raised is shown before SaveProgress makes its own report on the
// first save.
void GameController::Start() {
    OpenNewPlayerGuide();
    // No frame has run yet, so lastFrameTimeIndex is still 0 and the stored leave time alone
    // decides the absence.
    OfflineProfit();
    if (_MapRoot) _MapRoot->InitGameSystemData();
    PlayStartMusic();
    engine::Log::Info("game started in " + GameDataUtils::_currentGameCityData.currentCity);
    SaveWatch::Reset();
    SaveWatch::AfterLoad();
    SaveNotice::ShowRaised();
    // Saved at once, so that a start killed before its first autosave keeps what loading set up
    // (a new game, a repaired save).
    SaveProgress();
}

void GameController::Update() {
    // The time index without the zone look-up, which a frame need not pay for.
    lastFrameTimeIndex = engine::Clock::Current().NowSeconds();
    // The counter is raised after the call, so the first tick is number 0. Profit added during a
    // tick is metered under that same number.
    mLogicScheduler.OnLoginLoop(mLogicLoopIndex);
    ++mLogicLoopIndex;
}

void GameController::LateUpdate() {
    // Counts frames, not time: at 60 frames per second the clock moves once a second, at 30 once
    // every two seconds.
    if (engine::Time::frameCount() % 60 != 0) return;
    ++currentTime;
    PlayerStatistics& stats = GameDataUtils::_playerStats;
    ++stats.timePlayed;
    if (BigInteger now = IncomePerSecond(); now > stats.bestIncome) stats.bestIncome = std::move(now);
    // An exact match, so the request is made once per run, after 900 counts or 15 minutes at 60
    // frames per second.
    if (currentTime == 900) OpenUIEvaluatePanel();
    // The clock was raised above, so 0 is never seen here; saves fall at 30, 60, 90 and so on.
    if (currentTime % kAutoSaveSeconds == 0) {
        SaveProgress();
        // With the progress, the time it was saved at: a game killed after this save was away
        // only since then.
        SaveGatherTime();
    }
}

// Without the SDK object nothing is saved or reported. With it but without a DBManager the save is
// skipped, yet SaveWatch is still asked.
void GameController::SaveProgress() {
    if (!SDKSupervisorDemo::_ins) return;
    if (auto* db = SDKSupervisorDemo::_ins->GetComponent<DBManager>()) db->SaveData();
    // A save that fails (or works again) is told to the player.
    SaveWatch::AfterSave();
    SaveNotice::ShowRaised();
}

const engine::Sprite* GameController::GetUITextures(const std::string& spriteName) {
    return PPTextureManage::Instance().LoadAtlasSprite("TexturesOnLoad/UITextures", spriteName);
}

const engine::Sprite* GameController::GetBuildingTextures(const std::string& spriteName) {
    return PPTextureManage::Instance().LoadAtlasSprite("TexturesOnLoad/BuildingTextures", spriteName);
}

std::vector<const engine::Sprite*> GameController::GetPlaneAllTextures() {
    return PPTextureManage::Instance().LoadAllSprite("TexturesOnLoad/PlaneTextures");
}

void GameController::LoadGameSprites() {
    planeSpriteArray = GetPlaneAllTextures();
    // Three buildings per city: with 4 cities the names run from Station0 to Station11, and tower
    // 1 of city 2 is index 7. Without a city list both arrays end up empty.
    std::size_t n = GameDataUtils::_cityNameDataList ? GameDataUtils::_cityNameDataList->size() : 0;
    stationSpriteArray.assign(3 * n, nullptr);
    towerSpriteArray.assign(3 * n, nullptr);
    for (std::size_t i = 0; i < 3 * n; ++i) {
        stationSpriteArray[i] = GetBuildingTextures("Station" + std::to_string(i));
        towerSpriteArray[i] = GetBuildingTextures("Tower" + std::to_string(i));
    }
    moneySprite = GetUITextures("UI_05");
    speedUpSprite = GetUITextures("UI_19");
    specialBuffSprite = GetUITextures("UI_28");
    superPlaneSprite = GetUITextures("PlaneSpecial");
    lockSprite = {GetUITextures("UI21"), GetUITextures("UI22")};
    // The array position counts, not the number in the sprite name: index 0 is Btn_07 and index 1
    // is Btn_06.
    bottomButtonSprite = {GetUITextures("Btn_07"), GetUITextures("Btn_06")};
    planeInfoItemSprite = {GetUITextures("Btn_12"), GetUITextures("Btn_13")};
    mapDeblockSprite = {GetUITextures("UI26"), GetUITextures("UI25")};
}

// Matches by name, so plane 7 gets the material called "Trail_Blue". An index outside 0 to 8, or a
// name without a material, falls back to the first one. The material is shared, so changing it
// changes every plane that uses it.
std::shared_ptr<engine::Material> GameController::GetPlaneTrailMateril(int planeIndex) {
    if (planeIndex >= 0 && planeIndex < static_cast<int>(planeTrailName.size()))
        for (const auto& m : planeMaterialArray)
            if (m && m->name == planeTrailName[static_cast<std::size_t>(planeIndex)]) return m;
    return planeMaterialArray.empty() ? nullptr : planeMaterialArray.front();
}

void GameController::PlayForwardAnimation(engine::Animation* animation, const std::string& animationName,
                                          CommonWorkFlow::Callback<> _callBack) {
    if (animation && !animationName.empty()) {
        // Always the default clip: the name only says whether to play.
        animation->speed = 1.0f;
        // Rewound because an earlier play may have left the clip part of the way through.
        animation->time = 0.0f;
        animation->Play();
    }
    // Called at once, not at the end of the clip, and also when nothing was played, so a caller
    // waiting for it is not left hanging.
    if (_callBack) _callBack();
}

void GameController::AddEventTrigger(engine::EventTrigger* eventTri, engine::EventTriggerType eventType,
                                     CommonWorkFlow::Callback<engine::PointerEventData*> myFunction) {
    if (!eventTri) return;
    engine::EventTrigger::Entry entry;
    entry.eventID = eventType;
    // The lambda keeps its own copy of the function, since the entry outlives this call.
    entry.callback.push_back([myFunction](engine::PointerEventData* data) {
        if (myFunction) myFunction(data);
    });
    // Appended, not replaced: adding the same event type twice leaves two entries.
    eventTri->triggers.push_back(std::move(entry));
}
