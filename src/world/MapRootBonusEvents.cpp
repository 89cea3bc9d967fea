// The map root's bonus events: the super-plane countdown and the super plane's appearance and
// removal, the monster's draw every 49 seconds, its lifetime with a fire breath every 5, and its
// removal. Both appear in the furthest unlocked city, whichever city is on screen.
#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/tween/TweenManager.h"
#include "platform/PoolManager.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/MonsterItem.h"
#include "world/SuperPlaneItem.h"

using CommonWorkFlow::DataNode;
using CommonWorkFlow::PoolManager;

namespace {

// Each timer has its own key, so cancelling one leaves the others running. Scheduling and
// cancelling must use the same constant.
constexpr const char* kSuperPlaneKey = "LoopSuperPlaneBuffAppearTime";
constexpr const char* kMonsterKey = "LoopMonsterItemAppearTime";
constexpr const char* kLifetimeKey = "MonsterItemDisappearTime";
constexpr const char* kBonusPanelKey = "OpenMonsterBonusWhenFree";

// The pools are picked by fixed positions in poolManagerType, so reordering that table would hand
// out objects of another kind. The index is not checked here.
const std::string& PoolKey(int index) { return GameDataUtils::poolManagerType[static_cast<std::size_t>(index)]; }
const std::string& SuperPlanePool() { return PoolKey(4); }
const std::string& TrailPool() { return PoolKey(2); }
const std::string& MonsterPool() { return PoolKey(7); }

// Without a pool the node comes back empty, so callers test _objTran before they use it.
DataNode Take(const std::string& type) {
    if (!PoolManager::_ins) {
        engine::Log::Error("no object pool: nothing to take from " + type);
        return {};
    }
    return PoolManager::_ins->DequeueInProducts(type);
}

// A node without a transform is ignored, which lets callers hand back the result of a failed Take
// without testing it.
void GiveBack(const std::string& type, const DataNode& node) {
    if (PoolManager::_ins && node._objTran) PoolManager::_ins->EnQueueProductToPool(type, node);
}

}  // namespace

// ---- Super plane ----

void MapRoot::LoopSuperPlaneBuffAppearTime() {
    // A second entry under the key would go on counting while the plane is out.
    if (m_Scheduler) m_Scheduler->UnSchedule(kSuperPlaneKey);
    // The count is not refilled here: called at 30, it goes straight on to 29.
    SuperPlaneStep();
}

// Counts down before it tests, and the first step runs at once. From 60 the plane is therefore due
// on the 60th step, 59 seconds after the first.
void MapRoot::SuperPlaneStep() {
    superPlanebuffTime -= 1;
    if (superPlanebuffTime > 0) {
        if (m_Scheduler) m_Scheduler->Schedule([this] { SuperPlaneStep(); }, 1.0f, kSuperPlaneKey);
        return;
    }
    if (_planeController.count(lastGameCityData.currentCity)) {
        SDKSupervisorDemo::GADesignEvent("SuperPlane_Appear");
        AppearSuperPlane();
    } else {
        engine::Log::Error("城市数量有错");
    }
    // Only refills the counter. Nothing is scheduled, so the next countdown waits for an outside
    // call of LoopSuperPlaneBuffAppearTime, also when no plane appeared.
    superPlanebuffTime = superPlaneBuffTotalTime;
}

void MapRoot::AppearSuperPlane() {
    if (superPlaneOut_) {
        engine::Log::Warning("a super plane appears while the last one is still out: the last one is removed");
        ClearSuperPlaneItem();
    }
    DataNode node = Take(SuperPlanePool());
    if (!node._objTran || !node.superPlane) {
        engine::Log::Error("the pool gave no super plane: none appears");
        GiveBack(SuperPlanePool(), node);
        return;
    }
    // The member is replaced only after the node has proved usable, so a failed Take does not
    // overwrite it.
    superPlane = node;
    if (!superPlaneParent) superPlaneParent = transform()->Find("SuperPlanePlane");
    superPlane._objTran->SetParent(superPlaneParent ? superPlaneParent : transform(), true);
    // ClearSuperPlaneItem shrinks a plane to 0 before it goes back to the pool, so a plane taken
    // again needs its size set anew.
    superPlane._objTran->SetLocalScale({GameDataUtils::superPlaneScale.x, GameDataUtils::superPlaneScale.y, 0.0f});
    superPlaneItem = superPlane.superPlane;
    superPlaneItem->ChangeSuperPlaneIcon(0);
    SuperPlaneItemInfo();
}

// The tower is drawn from index 0 up to the highest unlocked one: if that is 2, the draw covers 0,
// 1 and 2. With no unlocked tower or no list it is tower 0. This relies on towers being unlocked
// in order.
void MapRoot::SuperPlaneItemInfo() {
    int last = 0;
    if (const auto& towers = lastGameCityData.StationInfoList)
        for (std::size_t i = 0; i < towers->size(); ++i)
            if ((*towers)[i].isUnLock) last = static_cast<int>(i);
    const int tower = engine::Random::Range(0, last + 1);
    trailRender = Take(TrailPool());
    if (trailRender._objTran) trailRender._objTran->SetParent(superPlaneParent ? superPlaneParent : transform(), true);
    superPlaneItem->planeTrail = trailRender.lineRenderer;
    // Set before InitPlaneItem, because ClearSuperPlaneItem returns at once while the flag is down
    // and could not remove a plane that has just started.
    superPlaneOut_ = true;
    PlaneItemData data;
    data.currentProfit = BigInteger(0);
    data.currentSpeed = 0.01f;
    data.currentCity = lastGameCityData.currentCity;
    data.currentCityId = 0;
    data.currentPlaneType = 0;
    data.currentStationID = tower;
    engine::Log::Info("super plane appears in " + data.currentCity + " at tower " + std::to_string(tower));
    superPlaneItem->InitPlaneItem(data);
}

void MapRoot::ClearSuperPlaneItem() {
    if (!superPlaneOut_) return;  // none out, or already on its way back to the pool
    superPlaneOut_ = false;
    if (superPlaneItem) superPlaneItem->ClearData();
    // The nodes are copied for the callback, which runs after the half-second shrink. By then
    // AppearSuperPlane may have put a new plane into the members, and that one would be returned
    // instead.
    const DataNode plane = superPlane;
    const DataNode trail = trailRender;
    auto giveBack = [plane, trail] {
        GiveBack(SuperPlanePool(), plane);
        GiveBack(TrailPool(), trail);
    };
    // Without a game controller there is nothing to run the shrink, so the objects go back to
    // their pools immediately.
    GameController* gc = GameController::_instance;
    if (!gc || !plane._objTran) {
        giveBack();
        return;
    }
    engine::TweenManager::Instance().Kill(plane._objTran);  // a take-off still growing would fight the shrink
    gc->DoScale(plane._objTran, {0.0f, 0.0f}, 0.5f, giveBack);
}

// ---- Monster ----

void MapRoot::LoopMonsterItemAppearTime() {
    // A failed draw goes round again and takes the first step of the next countdown in the same
    // call: 50 is refilled, falls to 49 and is scheduled. Draws are therefore 49 seconds apart.
    for (;;) {
        monsterItemAppearTime -= 1;
        if (monsterItemAppearTime > 0) {
            if (m_Scheduler) m_Scheduler->Schedule([this] { LoopMonsterItemAppearTime(); }, 1.0f, kMonsterKey);
            return;
        }
        monsterItemAppearTime = monsterItemAppearTotalTime;
        if (m_Scheduler) m_Scheduler->UnSchedule(kMonsterKey);
        // With the events' city not registered the countdown stops here, and only a new call
        // starts it again.
        if (!_planeController.count(lastGameCityData.currentCity)) return;
        monsterRandomNum = engine::Random::value();
        // At one chance in eight a monster comes on average every eighth draw, about 392 seconds
        // of countdown.
        if (MonsterComes(monsterRandomNum)) {
            AppearMonsterItem();
            return;  // no countdown while the monster is out
        }
    }
}

void MapRoot::AppearMonsterItem() {
    SDKSupervisorDemo::GADesignEvent("Monster_Appear");
    DataNode node = Take(MonsterPool());
    if (!node._objTran || !node.monsterItem) {
        engine::Log::Error("the pool gave no monster: the next draw comes as usual");
        GiveBack(MonsterPool(), node);
        // Normally ClearMonsterItem restarts the countdown. No monster came out here, so without
        // this call the draws would end.
        LoopMonsterItemAppearTime();
        return;
    }
    monster = node;
    if (!monsterItemParent) monsterItemParent = transform()->Find("MonsterParent");
    monster._objTran->SetParent(monsterItemParent ? monsterItemParent : transform(), true);
    monsterItem = monster.monsterItem;
    monsterOut_ = true;
    MonsterItemInfo();
    // A lifetime step left from an earlier monster would count the new one down twice as fast.
    if (m_Scheduler) m_Scheduler->UnSchedule(kLifetimeKey);
    MonsterItemDisappearTime();
}

// The planes are summed over all towers and plane levels. Towers holding {3, 1} and {2} give 6
// planes and 60 hit points.
void MapRoot::MonsterItemInfo() {
    planeCount = 0;
    if (const auto& towers = lastGameCityData.StationInfoList)
        for (const StationData& tower : *towers)
            if (tower.contentPlaneLevel)
                for (int n : *tower.contentPlaneLevel) planeCount += n;
    MonsterItemData data;
    data.currentProfit = BigInteger(0);
    data.currentSpeed = 0.01f;
    data.currentCity = lastGameCityData.currentCity;
    data.currentCityId = lastGameCityData.currentCityIndex;
    data.currentHp = planeCount * 10;
    engine::Log::Info("monster appears in " + data.currentCity + " with " + std::to_string(data.currentHp) + " hit points");
    monsterItem->InitPlaneItem(data);
}

// Both counters drop on each step, the first step running at once. With 50 and 5 the monster
// attacks on steps 5, 10 and so on up to 45; step 50 ends its life without an attack.
void MapRoot::MonsterItemDisappearTime() {
    disappearTime -= 1;
    attackTime -= 1;
    if (disappearTime > 0) {
        if (attackTime <= 0) {
            if (monsterItem) monsterItem->Attack();
            attackTime = attackTotalTime;
        }
        if (m_Scheduler) m_Scheduler->Schedule([this] { MonsterItemDisappearTime(); }, 1.0f, kLifetimeKey);
        return;
    }
    SDKSupervisorDemo::GADesignEvent("Monster_Timeout");
    engine::Log::Info("the monster's time is up");
    ClearMonsterItem(false);
    disappearTime = disappearTotalTime;
}

void MapRoot::ClearMonsterItem(bool isKill) {
    if (!monsterOut_) return;  // none out, or already leaving
    // Lowered first, so a second call while the monster is leaving neither counts the kill again
    // nor returns the node twice.
    monsterOut_ = false;
    // Copied because a new monster may take over the member before the callback runs.
    const DataNode node = monster;
    auto gone = [this, isKill, node] {
        if (isKill) {
            SDKSupervisorDemo::GADesignEvent("Monster_Kill");
            engine::Log::Info("the monster is shot down");
            ++GameDataUtils::_playerStats.monstersShotDown;
            OpenMonsterBonusWhenFree();
        }
        GiveBack(MonsterPool(), node);
    };
    if (monsterItem) monsterItem->ClearData(gone);
    else gone();
    // Pending steps are cancelled before the countdown restarts below, otherwise an old entry
    // would run beside the new one.
    if (m_Scheduler) {
        m_Scheduler->UnSchedule(kMonsterKey);
        m_Scheduler->UnSchedule(kLifetimeKey);
    }
    disappearTime = disappearTotalTime;
    attackTime = attackTotalTime;
    LoopMonsterItemAppearTime();
}

// Looks again every second until no panel is open, so the reward is delayed and not dropped.
// Without a game controller there is no panel to open.
void MapRoot::OpenMonsterBonusWhenFree() {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    // The reward of a kill must not be lost to another panel of the map that is up at that moment.
    if (gc->isOpenPhysicPanel) {
        if (m_Scheduler) m_Scheduler->Schedule([this] { OpenMonsterBonusWhenFree(); }, 1.0f, kBonusPanelKey);
        return;
    }
    gc->OpenUIMonsterBonusPanel();
}

// ---- After a reset ----

void MapRoot::FollowLastUnlockedCity() {
    // Uses the same rule as InitLastCity, the end of the unbroken unlocked run, but leaves the
    // current city on screen alone. If the first city is locked, index 0 is used.
    const auto& list = GameDataUtils::_gameCityDataList;
    if (!list || list->empty()) return;
    std::size_t last = 0;
    for (std::size_t i = 0; i < list->size() && (*list)[i].UnLock; ++i) last = i;
    lastGameCityData = (*list)[last];
    lastGameCityData.currentCityIndex = static_cast<int>(last);
}
