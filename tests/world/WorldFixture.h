// The world on the shipped data: object pools from the world templates, the tables and a new game
// loaded by the data manager, then the game scene. Tests may change the loaded tables and the new
// game's records before StartGame(), and swap in small flight lines where the shipped ones are long.
// Header only: every file of a test folder that is compiled must be a test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/PPTextureManage.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/PoolManager.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"
#include "world/PlaneItem.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

namespace worldtest {

class WorldFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override;

    /// Loads the game scene: the game object starts the map root, which builds the current city.
    void StartGame();
    /// Runs whole frames for about `seconds` of game time.
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    PlaneController* City(const std::string& name) const { return root->ControllerOf(name); }
    GameCityData& Record(int index) const { return (*GameDataUtils::_gameCityDataList)[static_cast<std::size_t>(index)]; }
    /// The planes of a tower of a city.
    std::vector<PlaneItem*> Planes(const std::string& city, int tower) const;

    /// A straight line along x from `from`, `points` points 0.2 apart, passing stations at `stations`.
    static PathVec2 StraightLine(const std::string& city, const std::string& key, engine::Vector2 from, int points,
                                 std::initializer_list<int> stations);
    /// Replaces every flight line of `city` by `lines` and opens all of them at tower `tower` on every
    /// Airline level of the city (the other towers get no lines). Call before StartGame().
    static void UseLines(const std::string& city, int tower, const std::vector<PathVec2>& lines);
    /// Unlocks the first `count` cities of the new game (and their first tower).
    static void UnlockCities(int count);

    /// Runs frames until `done` holds or `seconds` have passed; whether it holds.
    template <class F> static bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frames(1);
        return done();
    }
    /// Idle objects of a pool type.
    static std::size_t Idle(const std::string& type);
    /// The component `T` of the canvas panel `name`, or none while that panel is not there.
    template <class T> static T* Panel(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/" + name);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    /// Switches the game to English and loads its texts; whether they loaded.
    bool UseEnglish() {
        GameDataUtils::CurrentLanguage = "EN";
        return db->LoadlanguageInfor();
    }

    /// A preference file opened at SetUp and kept by TearDown, for tests that quit and start again.
    std::string storeFile;
    CommonWorkFlow::PoolManager* pool = nullptr;
    DBManager* db = nullptr;
    GameController* gc = nullptr;
    MapRoot* root = nullptr;
};

inline void WorldFixture::SetUp() {
    EngineFixture::SetUp();
    if (!storeFile.empty()) ASSERT_TRUE(engine::PlayerPrefs::Open(storeFile));
    PPTextureManage::Instance().Clear();  // its sprites belong to the resource cache the fixture just cleared
    engine::GameObject* poolObject = engine::GameObject::Create("PoolManager");
    pool = poolObject->AddComponent<CommonWorkFlow::PoolManager>();
    const char* prefabs[9] = {"PlaneItem", "StationItem", "PlaneTrail", "StationMoneyText", "SuperPlane",
                              "MoneyEffect", "MoneySpecialEffect", "MonsterItem", "MissileItem"};
    for (int i = 0; i < 9; ++i)
        pool->CreateNewTypePool(GameDataUtils::poolManagerType[static_cast<std::size_t>(i)],
                                engine::Resources::LoadTemplate(std::string("Prefabs/World/") + prefabs[i]), 4,
                                {5000.0f, 5000.0f, 0.0f});
    engine::GameObject* bridge = engine::GameObject::Create("SDKSupervisor");
    bridge->DontDestroyOnLoad();
    db = bridge->AddComponent<DBManager>();
    ASSERT_TRUE(db->StartLoading());
    ASSERT_TRUE(db->StartLoading_Cut1());
    ASSERT_TRUE(db->StartLoading_Cut2());
}

inline void WorldFixture::StartGame() {
    ASSERT_TRUE(engine::SceneManager::LoadScene(1));
    gc = GameController::_instance;
    ASSERT_NE(gc, nullptr);
    root = gc->_MapRoot;
    ASSERT_NE(root, nullptr);
}

inline std::vector<PlaneItem*> WorldFixture::Planes(const std::string& city, int tower) const {
    PlaneController* c = City(city);
    if (!c || !c->PlanesOfTower(tower)) return {};
    return *c->PlanesOfTower(tower);
}

inline PathVec2 WorldFixture::StraightLine(const std::string& city, const std::string& key, engine::Vector2 from, int points,
                                    std::initializer_list<int> stations) {
    auto path = MakeSharedList<engine::Vector2>();
    for (int i = 0; i < points; ++i) path->push_back({from.x + 0.2f * static_cast<float>(i), from.y});
    return PathVec2(path, city, key, MakeSharedList<std::int32_t>(std::vector<std::int32_t>(stations)));
}

inline void WorldFixture::UseLines(const std::string& city, int tower, const std::vector<PathVec2>& lines) {
    auto dict = MakeSharedDict<std::string, PathVec2>();
    std::vector<std::string> keys;
    for (const PathVec2& l : lines) {
        (*dict)[l.AirlineIndex] = l;
        keys.push_back(l.AirlineIndex);
    }
    (*GameDataUtils::_planePathVec2)[city] = dict;
    for (DeblockPlaneTrailData& row : *GameDataUtils::_deblockPlaneOriginTrailData) {
        if (row.Map != city) continue;
        row.LineList = MakeSharedList<SharedList<std::string>>(
            {MakeSharedList<std::string>(), MakeSharedList<std::string>(), MakeSharedList<std::string>()});
        *(*row.LineList)[static_cast<std::size_t>(tower)] = keys;
    }
}

inline void WorldFixture::UnlockCities(int count) {
    for (int i = 0; i < count; ++i) {
        GameCityData& c = (*GameDataUtils::_gameCityDataList)[static_cast<std::size_t>(i)];
        c.UnLock = true;
        StationData& t0 = (*c.StationInfoList)[0];
        t0.isUnLock = true;
        if ((*t0.contentPlaneLevel)[0] == 0) (*t0.contentPlaneLevel)[0] = 1;
    }
}

inline std::size_t WorldFixture::Idle(const std::string& type) {
    return CommonWorkFlow::PoolManager::_ins->MDipachDir().at(type)._tempOverallEntitys->size();
}

}  // namespace worldtest
