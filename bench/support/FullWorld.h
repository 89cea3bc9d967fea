// Builds the full world for the benchmarks: the three cities at Airline level 21 with nine planes on
// every tower (81 planes), the given city current. Header only, shared by the benchmarks.
#pragma once

#include <memory>
#include <string>

#include "core/GameComponents.h"
#include "core/GameController.h"
#include "core/PPTextureManage.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "platform/MSoundManager.h"
#include "platform/PoolManager.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"
#include "world/PlaneItem.h"

namespace benchsupport {

constexpr float kFrame = 1.0f / 60.0f;

/// Loads the tables, makes a player with every city complete, starts the game scene and visits the
/// cities so that all three are built; false when something is missing.
inline bool BuildWorld(int currentCity, std::string& error) {
    engine::Application::Reset();
    engine::Clock::Install(std::make_unique<engine::VirtualClock>());
    engine::Random::InitState(7);
    engine::PlayerPrefs::Close();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Resources::SetRoot(AIRPORT_SOURCE_DATA_DIR);
    PPTextureManage::Instance().Clear();  // its sprites belonged to the resource cache just cleared
    engine::Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
    RegisterGameComponents();
    GameDataUtils::ResetToInitialValues();
    // The sound table, as the loading scene fills it: arrivals play their cash sound (silently).
    if (CommonWorkFlow::SoundManager::MSoundManager::soundDemoAudioDatas.empty())
        CommonWorkFlow::SoundManager::MSoundManager::AddAllSoundDemoAudioData();

    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<CommonWorkFlow::PoolManager>();
    const char* prefabs[9] = {"PlaneItem", "StationItem", "PlaneTrail", "StationMoneyText", "SuperPlane",
                              "MoneyEffect", "MoneySpecialEffect", "MonsterItem", "MissileItem"};
    const int counts[9] = {100, 100, 100, 30, 2, 30, 30, 2, 27};  // the loading scene's pools
    for (int i = 0; i < 9; ++i)
        pool->CreateNewTypePool(GameDataUtils::poolManagerType[static_cast<std::size_t>(i)],
                                engine::Resources::LoadTemplate(std::string("Prefabs/World/") + prefabs[i]), counts[i],
                                {5000.0f, 5000.0f, 0.0f});
    engine::GameObject* bridge = engine::GameObject::Create("SDKSupervisor");
    bridge->DontDestroyOnLoad();
    DBManager* db = bridge->AddComponent<DBManager>();
    if (!db->StartLoading() || !db->StartLoading_Cut1() || !db->StartLoading_Cut2()) {
        error = "the tables did not load: " + db->loadError();
        return false;
    }
    GameDataUtils::_userData.currentUserLevel = 60;
    for (GameCityData& city : *GameDataUtils::_gameCityDataList) {
        city.UnLock = true;
        city.currentStationLevel = 21;
        city.currentProfitLevel = 20;
        city.currentSpeedLevel = 20;
        for (StationData& tower : *city.StationInfoList) {
            tower.isUnLock = true;
            *tower.contentPlaneLevel = {3, 3, 3};
        }
    }
    if (!engine::SceneManager::LoadScene(1) || !GameController::_instance || !GameController::_instance->_MapRoot) {
        error = "the game scene did not start";
        return false;
    }
    MapRoot* root = GameController::_instance->_MapRoot;
    for (const char* city : {"Map0", "Map1", "Map2"}) {
        root->OpenCityStation(city);
        for (int i = 0; i < 60 * 10; ++i) engine::Application::RunFrame(kFrame);  // nine planes a tower, one a second
    }
    root->OpenCityStation("Map" + std::to_string(currentCity));
    for (int i = 0; i < 60 * 20; ++i) engine::Application::RunFrame(kFrame);
    int planes = 0;
    for (const auto& [name, controller] : root->_planeController)
        for (int k = 0; k < 3; ++k)
            if (controller->PlanesOfTower(k)) planes += static_cast<int>(controller->PlanesOfTower(k)->size());
    if (planes != 81) {
        error = "expected 81 planes, the cities have " + std::to_string(planes);
        return false;
    }
    return true;
}

}  // namespace benchsupport
