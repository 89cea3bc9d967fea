// The running world with the bonus events at hand: bring the monster or the super plane out now,
// tap them as the tower view does, and read the pools, the scheduler and the planes' lines.
// Header only: every file of a test folder that is compiled must be a test.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "world/MonsterItem.h"
#include "world/SuperPlaneItem.h"
#include "world/WorldFixture.h"

namespace worldtest {

class BonusFixture : public WorldFixture {
protected:
    /// Starts the game and runs its first frame (the start step starts the event timers).
    void Start() {
        StartGame();
        Frames(1);
    }
    /// The monster comes out now, as after a lucky draw.
    MonsterItem* BringMonster() {
        gc->mLogicScheduler.UnSchedule("LoopMonsterItemAppearTime");
        root->monsterItemAppearTime = root->monsterItemAppearTotalTime;  // as at a draw
        root->AppearMonsterItem();
        return root->monsterItem;
    }
    /// The super-plane countdown reaches its end now.
    SuperPlaneItem* BringSuperPlane() {
        root->superPlanebuffTime = 1;
        root->LoopSuperPlaneBuffAppearTime();
        return root->superPlaneItem;
    }
    /// What a tap on the monster does: its flash, and the planes of the city on screen attack.
    void TapMonster() {
        if (root->monsterItem) root->monsterItem->PlayHitAnimation();
        if (PlaneController* c = City(GameDataUtils::_currentGameCityData.currentCity)) c->BombMonster();
    }
    /// What a tap on the super plane does: it goes, and its panel opens.
    void TapSuperPlane() {
        root->ClearSuperPlaneItem();
        gc->OpenUISuperPanelPanel("Super");
    }
    /// Pending scheduler entries under a key (an entry may stand in the list more than once).
    int Pending(const std::string& key) const { return gc->mLogicScheduler.Pending(key); }
    /// Whether every idle object of a pool is there once.
    static bool IdleOnce(const std::string& type) {
        const auto& idle = *CommonWorkFlow::PoolManager::_ins->MDipachDir().at(type)._tempOverallEntitys;
        std::set<const engine::Transform*> seen;
        for (const auto& n : idle)
            if (!seen.insert(n._objTran).second) return false;
        return true;
    }
    std::vector<PlaneItem*> AllPlanes(const std::string& city) const {
        std::vector<PlaneItem*> all;
        for (int k = 0; k < 3; ++k)
            for (PlaneItem* p : Planes(city, k)) all.push_back(p);
        return all;
    }
    /// A plane flying its line as usual: state normal, flying, and its line booked as flown once.
    bool OnItsLine(const PlaneItem* p) const {
        if (p->planeFlyState != PlaneFlyState::normal || !p->isFlying || p->isReset) return false;
        const auto& flying = (*City(p->_planeItemData.currentCity)->flyingLineNameList)[static_cast<std::size_t>(p->_planeItemData.currentStationID)];
        return std::count(flying->begin(), flying->end(), p->LineName) == 1;
    }
    /// Every plane of the city is flying normally, or between two lines and seen on a line again
    /// within `seconds` (a plane that just landed shrinks away before it takes the next line).
    bool AllOnTheirLines(const std::string& city, float seconds = 2.0f) const {
        const std::vector<PlaneItem*> planes = AllPlanes(city);
        std::set<const PlaneItem*> seen;
        for (int f = 0; f <= static_cast<int>(seconds * 60.0f); ++f) {
            for (const PlaneItem* p : planes) {
                if (p->planeFlyState != PlaneFlyState::normal || p->isReset) return false;
                if (OnItsLine(p)) seen.insert(p);
            }
            if (seen.size() == planes.size()) return true;
            Frames(1);
        }
        return false;
    }
    /// Missiles taken from their pool and not given back yet (they stay under the pool's object).
    static std::vector<engine::GameObject*> MissilesInFlight() {
        const auto* pm = CommonWorkFlow::PoolManager::_ins;
        const auto& idle = *pm->MDipachDir().at("MissileItem")._tempOverallEntitys;
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : pm->_worldTranParent->children())
            if (t->gameObject()->name == "MissileItem" &&
                std::none_of(idle.begin(), idle.end(), [t](const CommonWorkFlow::DataNode& n) { return n._objTran == t; }))
                out.push_back(t->gameObject());
        return out;
    }
    static int MissilesOut() { return static_cast<int>(MissilesInFlight().size()); }
    /// Gives tower `tower` of city `index` the planes bought of each type (before StartGame).
    void Bought(int index, int tower, std::vector<int> perType) {
        StationData& t = (*Record(index).StationInfoList)[static_cast<std::size_t>(tower)];
        t.isUnLock = true;
        *t.contentPlaneLevel = std::move(perType);
    }
};

}  // namespace worldtest
