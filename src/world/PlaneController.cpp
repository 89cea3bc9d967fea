// City controller: building a city (stations, planes one per second per tower), the free and flown
// lines, plane purchases, the money shown at arrivals, the lock overlay and the neighbour hints.
// Station positions, line points and money positions are in the city's own frame: the parents
// "StationParent", "PlaneParent", "MoneyParent" and "PlaneTrailParent" sit at the city's origin.
#include "world/PlaneController.h"

#include <algorithm>
#include <cctype>

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "platform/PoolManager.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "ui/panels/CenterInfo_Airport.h"
#include "ui/widgets/ImageGrey.h"
#include "world/MapRoot.h"
#include "world/PlaneItem.h"
#include "world/StationItem.h"

namespace {

using CommonWorkFlow::DataNode;
using CommonWorkFlow::PoolManager;

// Builds and runs one city out of pooled objects. InitCityPlane copies the selected city's data,
// shows or hides the lock overlay and, for an unlocked city that is not built yet, places the
// stations and starts one plane routine per tower. A set planeType marks the city as built, and
// ClearCityData resets it. Planes, stations and trails taken from the pools are noted in the
// "InWorld" lists, from which RemoveCityPlane returns them, while money labels and effects return
// by themselves after a delay. Repeating checks are scheduler entries that re-arm under a fixed
// name, and that name is how they are stopped.
template <class T> T* ChildComponent(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Null while there is no game controller. The loops here then do not re-arm, and delayed work is
// skipped.
LogicScheduler* Scheduler() { return GameController::_instance ? &GameController::_instance->mLogicScheduler : nullptr; }

const std::string& PoolKey(int index) { return GameDataUtils::poolManagerType[static_cast<std::size_t>(index)]; }
const std::string& kPlanePool = PoolKey(0);
const std::string& kStationPool = PoolKey(1);
const std::string& kTrailPool = PoolKey(2);
const std::string& kMoneyTextPool = PoolKey(3);
const std::string& kMoneyEffectPool = PoolKey(5);
const std::string& kMoneySpecialEffectPool = PoolKey(6);

/// A node of a pool; an empty node (logged) when there is no pool or the type is unknown.
DataNode Take(const std::string& type) {
    if (!PoolManager::_ins) {
        engine::Log::Error("no object pool: cannot take a " + type);
        return {};
    }
    DataNode node = PoolManager::_ins->DequeueInProducts(type);
    if (!node._objTran) engine::Log::Error("the object pool has no type " + type);
    return node;
}

// Ignores an empty node, so the result of a Take that failed can be passed here without a check.
void GiveBack(const std::string& type, const DataNode& node) {
    if (PoolManager::_ins && node._objTran) PoolManager::_ins->EnQueueProductToPool(type, node);
}

// An unknown city gives level 0, which no user level from 0 up falls short of, so its lock is not
// greyed.
int UnlockLevelOf(const std::string& city) {
    const auto& dic = GameDataUtils::_mapAbdStationOriginData;
    if (dic)
        if (auto it = dic->find(city); it != dic->end()) return it->second.MapUnlock_Lv;
    engine::Log::Error("no unlock levels for city " + city);
    return 0;
}

void Raise(const std::string& name, CEventObj* payload) { CEventMonitor<CEventObj>::DisPatchEvent(name, payload); }

}  // namespace

PlaneController::PlaneController() : obj(std::make_unique<CEventObj>()) {}

PlaneController::~PlaneController() = default;

void PlaneController::Awake() {
    if (!_centerInfo_Airport) _centerInfo_Airport = GetComponent<CenterInfo_Airport>();
    jumpNextSprite = ChildComponent<engine::SpriteRenderer>(transform(), "JumpNextTips/Image");
    jumpPreviousSprite = ChildComponent<engine::SpriteRenderer>(transform(), "JumpPreviousTips/Image");
    jumpNextText = ChildComponent<engine::TextMesh>(transform(), "JumpNextTips/Text");
    jumpPreviousText = ChildComponent<engine::TextMesh>(transform(), "JumpPreviousTips/Text");
    // The colours are kept from the start because PlaceHint overwrites the live ones with a new
    // alpha. Those of the "next" hint serve both hints.
    if (jumpNextSprite) jumpCitySpriteColor = jumpNextSprite->color;
    if (jumpNextText) jumpCityTextColor = jumpNextText->color;
}

// Finds a child once and keeps it in the caller's member. When it is missing, the city itself is
// stored in its place, so the objects still get a parent and the error is logged once per child.
engine::Transform* PlaneController::Child(engine::Transform*& cached, const char* name) {
    if (!cached) {
        cached = transform()->Find(name);
        if (!cached) {
            engine::Log::Error(std::string("city ") + gameObject()->name + " has no child " + name + "; its objects go under the city");
            cached = transform();
        }
    }
    return cached;
}

// Returns a reference, so an unknown tower needs a static empty pointer to refer to. Callers must
// test for null in any case, since the three lists do not exist before the first build.
const SharedList<PlaneItem*>& PlaneController::PlanesOfTower(int stationID) const {
    static const SharedList<PlaneItem*> none;
    switch (stationID) {
        case 0: return planeItem_Station1;
        case 1: return planeItem_Station2;
        case 2: return planeItem_Station3;
        default: return none;
    }
}

// ---- Building the city ----

void PlaneController::InitCityPlane() {
    // The old entries are removed before the loops are started again; otherwise each call would
    // leave one more red-point loop running.
    ClearLoopCenterInfo();
    LoopCenterRedPointTip();
    if (_centerInfo_Airport) {
        _centerInfo_Airport->LoopPowerIsCanOpen();
        _centerInfo_Airport->UpdateLockSprite();
    }

    const GameCityData& current = GameDataUtils::_currentGameCityData;
    // The overlay's parts are looked up once, on the first call that finds "MapLock"; later calls
    // reuse them.
    if (!MapLock) {
        if (engine::Transform* lock = transform()->Find("MapLock")) {
            MapLock = lock->gameObject();
            mapMoneyDeblockText = ChildComponent<engine::TextMesh>(lock, "MoneyText");
            mapDeblickSprite = ChildComponent<engine::SpriteRenderer>(lock, "Lock (1)");
            // The normal material is kept because ImageGrey may replace it, and
            // LoopMapIsCanDeblock needs it to undo the grey.
            if (mapDeblickSprite) mapDeblockSpriteMat = mapDeblickSprite->material;
            moneyTextRenderer = mapMoneyDeblockText;
            unLockTextRenderer = ChildComponent<engine::TextMesh>(lock, "Text (1)");
            for (engine::Renderer* r : {moneyTextRenderer, unLockTextRenderer}) {
                if (!r) continue;
                r->sortingLayer = engine::SortingLayer::Platform;
                r->sortingOrder = 2;
            }
            countryArray.clear();
            // Countries are numbered through all cities, three to each: city index 2 uses
            // Country6, Country7 and Country8.
            for (int i = 0; i < 3; ++i)
                countryArray.push_back(ChildComponent<engine::Animation>(
                    transform(), "SpeedArea/Country" + std::to_string(i + 3 * current.currentCityIndex)));
        } else {
            engine::Log::Error("city " + gameObject()->name + " has no child MapLock");
        }
    }

    // UnLock is read from this copy, so a change in the global data counts only after another
    // call. OpenMaplock therefore sets the flag first and calls this method afterwards.
    mineGameCityData = current;
    const bool locked = !mineGameCityData.UnLock;
    if (MapLock) MapLock->SetActive(locked);
    if (locked) {
        if (mapMoneyDeblockText)
            mapMoneyDeblockText->text =
                GameDataUtils::GetUnitLanguageStr("LEVEL") + " " + std::to_string(UnlockLevelOf(mineGameCityData.currentCity));
        // Restarted, not re-armed: a pending entry re-armed from here would stand in the scheduler twice.
        if (LogicScheduler* s = Scheduler()) s->UnSchedule("LoopMapIsCanDeblock");
        LoopMapIsCanDeblock();
    }
    // A locked city gets no planes or stations, and a built one is not filled a second time; for
    // both, the call only refreshes the overlay and the panel.
    if (locked || planeType) return;

    planeCount = std::array<int, 3>{0, 0, 0};
    planeType = std::array<int, 3>{0, 0, 0};
    // The number changes with each build, so a plane routine still waiting from an earlier one can
    // tell that it is outdated.
    ++build_;
    InitStation();
    // The lists must exist before the routines start, because AddStationPlaneItem silently skips a
    // tower that has none.
    planeItem_Station1 = MakeSharedList<PlaneItem*>();
    planeItem_Station2 = MakeSharedList<PlaneItem*>();
    planeItem_Station3 = MakeSharedList<PlaneItem*>();
    if (mineGameCityData.StationInfoList) {
        const auto& towers = *mineGameCityData.StationInfoList;
        for (std::size_t k = 0; k < towers.size() && k < 3; ++k) {
            int& count = (*planeCount)[k];
            int& type = (*planeType)[k];
            const StationData& tower = towers[k];
            // The number of planes of type t at this tower; a missing list or entry counts as 0.
            const auto c = [&](std::size_t t) {
                return tower.contentPlaneLevel && t < tower.contentPlaneLevel->size() ? (*tower.contentPlaneLevel)[t] : 0;
            };
            if (!tower.isUnLock) {
                count = 0;
                // All planes of a tower share the highest type it owns. Contents of 4, 2 and 0
                // give six planes of type 1, and 4, 2 and 1 give seven of type 2. With no planes
                // at all the count keeps its 0.
                type = 0;
            } else if (c(2) > 0) {
                count = c(0) + c(1) + c(2);
                type = 2;
            } else if (c(1) > 0) {
                count = c(0) + c(1);
                type = 1;
            } else if (c(0) > 0) {
                count = c(0);
                type = 0;
            }
        }
    }
    StartCoroutine(CreatePlane1());
    StartCoroutine(CreatePlane2());
    StartCoroutine(CreatePlane3());
}

// Brings in a tower's planes one per second until the count is reached or the pool gives no plane.
// Count and type are read afresh on each pass, so a type raised by AddCityPlane also applies to
// the planes still to come.
engine::Routine PlaneController::CreatePlane(int tower) {
    const unsigned build = build_;
    for (int j = 0;; ++j) {
        // A reset (or a rebuild) while the routine waits ends it.
        if (!planeCount || build != build_ || j >= (*planeCount)[static_cast<std::size_t>(tower)]) co_return;
        DataNode node = Take(kPlanePool);
        if (!node.planeItem) {
            if (node._objTran) engine::Log::Error("a pooled plane object has no PlaneItem");
            co_return;
        }
        ChangePlaneItem(node, (*planeType)[static_cast<std::size_t>(tower)], tower);
        co_await engine::WaitForSeconds{1.0f};
    }
}

// The order matters: UpdateMineCityStation compares the open lines with the flying ones, which
// must be empty for the new city, and the line lists should be ready before InitCityPlane brings
// in planes.
void PlaneController::SwitchCity() {
    ClearFlyingLineNameList();
    UpdateMineCityStation();
    InitCityPlane();
}

// Notes the plane twice: the node in currentPlaneInWorld, for its return to the pool, and the item
// in its tower's list, for speed, icons and attacks.
void PlaneController::ChangePlaneItem(const DataNode& PlaneTransform, int planeType_, int stationID) {
    PlaneTransform._objTran->SetParent(Child(planeParent, "PlaneParent"), true);
    currentPlaneInWorld.push_back(PlaneTransform);
    AddStationPlaneItem(stationID, PlaneTransform.planeItem);
    PlaneItemInfo(PlaneTransform.planeItem, planeType_, stationID);
}

void PlaneController::AddStationPlaneItem(int stationID, PlaneItem* item) {
    const SharedList<PlaneItem*>& list = PlanesOfTower(stationID);
    if (list) list->push_back(item);
}

// Gives a plane its trail, base profit, speed and icon from the profit row of its city. The search
// does not stop at a match, so the table is expected to hold one row per city; without a row the
// plane is left as it is and an error is logged.
void PlaneController::PlaneItemInfo(PlaneItem* item, int planeType_, int stationID) {
    if (!item) return;
    // A name set on the controller wins over the one in the loaded data.
    mapName = cityName_.empty() ? mineGameCityData.currentCity : cityName_;
    const auto& rows = GameDataUtils::_planeItemProfitOriginData;
    bool found = false;
    for (std::size_t i = 0; rows && i < rows->size(); ++i) {
        const PlaneItemProfitData& row = (*rows)[i];
        if (row.Map != mapName) continue;
        found = true;
        item->currntSpriteType = planeType_;
        // A running number, so no two planes set up by this controller get the same line id.
        item->lineRenderID = renderIndex++;
        item->_plusSpeed(1.0f);

        DataNode line = Take(kTrailPool);
        if (line._objTran) {
            currentRenderLineInWorld.push_back(line);
            line._objTran->SetParent(Child(planeTrailParent, "PlaneTrailParent"), true);
        }
        // A pooled trail may still hold the points of its last flight, which would show up as a
        // stray line.
        if (line.lineRenderer) line.lineRenderer->positions.clear();
        item->planeLineTrail = line.lineRenderer;

        PlaneItemData data;
        // Price_Plane has one entry per tower. If there is none for this tower, an error is logged
        // and the profit keeps its default.
        if (row.Price_Plane && stationID >= 0 && stationID < static_cast<int>(row.Price_Plane->size()))
            data.currentProfit = (*row.Price_Plane)[static_cast<std::size_t>(stationID)];
        else
            engine::Log::Error("no base profit for tower " + std::to_string(stationID) + " of " + mapName);
        data.currentSpeed = GameDataUtils::planeBaseSpeed;
        data.currentCity = mapName;
        data.currentCityId = static_cast<int>(i);
        data.currentPlaneType = 0;
        data.currentStationID = stationID;
        item->InitPlaneItem(data);
        item->ChangePlaneIcon(planeType_);
    }
    if (!found) engine::Log::Error("no base profit row for city " + mapName);
}

// Adds one bought plane to a built city. planeCount is not changed, since it only tells the build
// routines how many planes to bring in.
void PlaneController::AddCityPlane(int _PlaneType, int stationID) {
    if (!planeType || stationID < 0 || stationID > 2) {
        engine::Log::Error("AddCityPlane: city " + cityName_ + " is not built or tower " + std::to_string(stationID) +
                           " does not exist");
        return;
    }
    int& towerType = (*planeType)[static_cast<std::size_t>(stationID)];
    // The tower's type only goes up: buying type 0 for a tower of type 1 adds another plane of
    // type 1, while buying type 2 turns the whole tower into type 2.
    if (towerType < _PlaneType) towerType = _PlaneType;
    const int type = towerType;
    DataNode node = Take(kPlanePool);
    if (!node.planeItem) return;
    node._objTran->SetParent(Child(planeParent, "PlaneParent"), true);
    currentPlaneInWorld.push_back(node);
    AddStationPlaneItem(stationID, node.planeItem);
    // Runs after the new item has joined the list, so it and the older planes all change together.
    ChangePlaneItemsIcons(type, stationID);
    PlaneItemInfo(node.planeItem, type, stationID);
}

void PlaneController::ChangePlaneItemsIcons(int _PlaneType, int stationID) {
    const SharedList<PlaneItem*>& list = PlanesOfTower(stationID);
    if (!list) return;
    for (PlaneItem* p : *list) {
        p->currntSpriteType = _PlaneType;
        p->ChangePlaneIcon(_PlaneType);
    }
}

void PlaneController::InitStation() {
    // Stations are numbered from 0, so a station level of 3 places stations 0, 1 and 2. Passing
    // false leaves out the birth effect, as these stations were earned before.
    for (int l = 0; l < GameDataUtils::_currentGameCityData.currentStationLevel; ++l) AddStation(l, false);
}

// Takes a station from the pool, places it by its number and picks its picture. With no position
// in the table it stays where it is and an error is logged, but the rest of the setup still runs.
void PlaneController::AddStation(int stationLevel, bool isMineCreate) {
    const GameCityData& current = GameDataUtils::_currentGameCityData;
    _MapName = current.currentCity;
    DataNode node = Take(kStationPool);
    if (!node._objTran) return;
    currentStationInWorld.push_back(node);
    node._objTran->SetParent(Child(stationParent, "StationParent"), true);
    node._objTran->SetLocalScale({GameDataUtils::stationScale.x, GameDataUtils::stationScale.y, 0.0f});

    const StationPositionData* positions = nullptr;
    if (const auto& dic = GameDataUtils::_stationPositionDic)
        if (auto it = dic->find(_MapName); it != dic->end()) positions = &it->second;
    if (positions && positions->stationPositionList && stationLevel >= 0 &&
        stationLevel < static_cast<int>(positions->stationPositionList->size()))
        node._objTran->SetLocalPosition((*positions->stationPositionList)[static_cast<std::size_t>(stationLevel)]);
    else
        engine::Log::Error("no station position " + std::to_string(stationLevel) + " for city " + _MapName);

    if (isMineCreate) {
        stationCreateEffect = ChildComponent<engine::ParticleSystem>(node._objTran, "effects_Born");
        if (stationCreateEffect) stationCreateEffect->Play();
    }
    stationSprite = ChildComponent<engine::SpriteRenderer>(node._objTran, "StationItem_ani");
    _stationAnimationArray.push_back(node.stationItemAniamtion);
    // Seven stations make a platform: 0 to 6 belong to platform 0, 7 to 13 to platform 1.
    if (node.stationItem) node.stationItem->platformID = stationLevel / 7;
    // Each city has three pictures, one per platform: station 8 of city index 1 uses 3 * 1 + 1 =
    // 4. An index outside the array leaves the picture unchanged.
    const int spriteIndex = 3 * current.currentCityIndex + stationLevel / 7;
    GameController* gc = GameController::_instance;
    if (stationSprite && gc && spriteIndex >= 0 && spriteIndex < static_cast<int>(gc->stationSpriteArray.size()))
        stationSprite->sprite = gc->stationSpriteArray[static_cast<std::size_t>(spriteIndex)];
}

// ---- Lines ----

void PlaneController::UpdateMineCityStation() {
    if (!flyingLineNameList) ClearFlyingLineNameList();
    const int level = GameDataUtils::_currentGameCityData.currentStationLevel;
    const auto& rows = GameDataUtils::_currentDeblockAirlineData;
    if (!rows || level < 1 || level > static_cast<int>(rows->size())) {
        engine::Log::Error("no line-opening row for Airline level " + std::to_string(level) + " of " +
                           GameDataUtils::_currentGameCityData.currentCity);
        return;
    }
    // Level 1 uses row 0, which is why levels below 1 are turned away above.
    deblockLineNameList = (*rows)[static_cast<std::size_t>(level - 1)].LineList;
    if (!deblockLineNameList) return;
    const std::size_t towers = std::min(deblockLineNameList->size(), flyingLineNameList->size());
    for (std::size_t k = 0; k < towers; ++k) {
        auto& free = (*deblockLineNameList)[k];
        auto& flying = (*flyingLineNameList)[k];
        if (!free || !flying) continue;
        for (auto it = flying->begin(); it != flying->end();) {
            flyingLineName = *it;
            auto inFree = std::find(free->begin(), free->end(), flyingLineName);
            if (inFree != free->end()) {
                free->erase(inFree);  // still in flight
                ++it;
            } else {
                // Erasing invalidates the iterator, so the loop goes on from the one that erase
                // returns.
                it = flying->erase(it);  // not open at this level
            }
        }
    }
}

// There is one inner list per tower, all three of them present, so planes and
// UpdateMineCityStation can index by tower.
void PlaneController::ClearFlyingLineNameList() {
    flyingLineNameList = MakeSharedList<SharedList<std::string>>(
        {MakeSharedList<std::string>(), MakeSharedList<std::string>(), MakeSharedList<std::string>()});
}

// ---- Lock ----

void PlaneController::OpenMaplock() {
    GameDataUtils::_currentGameCityData.UnLock = true;
    MapRoot::DataManager().UpdateMineData();
    MapRoot* root = GameController::_instance ? GameController::_instance->_MapRoot : nullptr;
    if (root) {
        cityName1 = root->lastGameCityData.currentCity;
        cityName2 = GameDataUtils::_currentGameCityData.currentCity;
        const auto digit = [](const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s.back())); };
        if (digit(cityName1) && digit(cityName2)) {
            // The last reached city only moves forward: going from one that ends in 2 to one that
            // ends in 3 replaces it, the other way round leaves it. Only the last character of
            // each name is compared.
            if (cityName1.back() - '0' < cityName2.back() - '0') root->lastGameCityData = GameDataUtils::_currentGameCityData;
        } else {
            engine::Log::Error("city names " + cityName1 + " and " + cityName2 + " do not end in the city's digit");
        }
    }
    InitCityPlane();
    Raise("UpdateLockSprite", nullptr);
}

// Checks once a second whether the user's level is enough, and greys the lock or gives it back its
// normal material. It reads the global data and not the copy, so it ends by itself on the first
// pass after the city is unlocked.
void PlaneController::LoopMapIsCanDeblock() {
    const GameCityData& current = GameDataUtils::_currentGameCityData;
    if (current.UnLock) return;
    if (GameDataUtils::_userData.currentUserLevel < UnlockLevelOf(current.currentCity))
        ImageGrey::OnSpriteGrey(mapDeblickSprite);
    else if (mapDeblickSprite)
        mapDeblickSprite->material = mapDeblockSpriteMat;
    if (LogicScheduler* s = Scheduler()) s->Schedule([this] { LoopMapIsCanDeblock(); }, 1.0f, "LoopMapIsCanDeblock");
}

void PlaneController::RestoreCityLockState() {
    if (!_centerInfo_Airport) return;
    _centerInfo_Airport->UpdateLockSprite();
    _centerInfo_Airport->RestoreLockState();
}

// Has no end condition of its own: it runs every second until ClearLoopCenterInfo removes it by
// name.
void PlaneController::LoopCenterRedPointTip() {
    if (_centerInfo_Airport) _centerInfo_Airport->UpdateRedPointTip();
    if (LogicScheduler* s = Scheduler()) s->Schedule([this] { LoopCenterRedPointTip(); }, 1.0f, "LoopCenterRedPointTip");
}

void PlaneController::ClearLoopCenterInfo() {
    if (LogicScheduler* s = Scheduler()) {
        s->UnSchedule("LoopPowerIsCanOpen");
        s->UnSchedule("LoopCenterRedPointTip");
    }
}

// ---- Taps ----

void PlaneController::AddPlaneSpeed(int StationId) {
    // The array is filled on the first InitCityPlane and may hold null entries, so both range and
    // pointer are checked. The planes get their speed whether or not an animation was found.
    if (StationId >= 0 && StationId < static_cast<int>(countryArray.size()) && countryArray[static_cast<std::size_t>(StationId)])
        countryArray[static_cast<std::size_t>(StationId)]->Play();
    const SharedList<PlaneItem*>& list = PlanesOfTower(StationId);
    if (!list) return;
    for (PlaneItem* p : *list) {
        p->_plusSpeed(GameDataUtils::planePlusSpeed);
        p->timer = 0.0f;
    }
}

// Sends the planes in normal flight to attack. Those on the ground or in another flight state are
// left alone, so a repeated call does not disturb an attack under way.
void PlaneController::BombMonster() {
    for (int k = 0; k < 3; ++k) {
        const SharedList<PlaneItem*>& list = PlanesOfTower(k);
        if (!list) continue;
        for (PlaneItem* p : *list)
            if (p->isFlying && p->planeFlyState == PlaneFlyState::normal) p->planeFlyState = PlaneFlyState::attack;
    }
}

// ---- Money over the towers ----

void PlaneController::ShowStationMoneyText(CEventObj* payload) {
    if (!payload) return;
    MapRoot* root = GameController::_instance ? GameController::_instance->_MapRoot : nullptr;
    const bool special = root && root->specialMutil == 5;
    const std::string& effectPool = special ? kMoneySpecialEffectPool : kMoneyEffectPool;
    DataNode effectNode = Take(effectPool);
    if (effectNode._objTran) {
        effectNode._objTran->SetParent(Child(stationMoneyParent, "MoneyParent"), true);
        effectNode._objTran->SetLocalPosition({payload->StationProfitTextVec2.x, payload->StationProfitTextVec2.y, 0.7f});
        if (effectNode.moneyEffect) effectNode.moneyEffect->Play();
    }
    LogicScheduler* s = Scheduler();
    if (!s) return;
    // The effect goes back to the pool it came from, whatever the boost is by then.
    s->Schedule(
        [this, payload, effectNode, &effectPool] {
            ShowMoneyText(payload);
            if (LogicScheduler* later = Scheduler())
                later->Schedule([effectNode, &effectPool] { GiveBack(effectPool, effectNode); }, recycleTime, "");
        },
        moneyAppearTime, "");
}

// Shows one rising label that fades out and goes back to its pool. It only displays money; paying
// is done by the callers' side, so a label turned away by the limit costs nothing.
void PlaneController::ShowMoneyText(CEventObj* payload) {
    // A station shows a few labels at a time, one after the other; the money is paid all the same.
    if (!labelLimit_.TryStart(payload->StationProfitTextVec2, engine::Time::time())) return;
    DataNode node = Take(kMoneyTextPool);
    if (!node._objTran) return;
    engine::Transform* t = node._objTran;
    t->SetParent(Child(stationMoneyParent, "MoneyParent"), true);
    t->SetLocalScale({GameDataUtils::stationMoneyScale.x, GameDataUtils::stationMoneyScale.y, 0.0f});
    engine::TextMesh* text = ChildComponent<engine::TextMesh>(t, "Text");
    if (text) {
        text->color = payload->stationID == 0   ? moneyPower1OriginColor
                      : payload->stationID == 1 ? moneyPower2OriginColor
                                                : moneyPower3OriginColor;
        text->sortingLayer = engine::SortingLayer::Plane;
        text->sortingOrder = 3;
        // The factor is passed on as a whole number of ten-thousandths, as BigInteger holds no
        // fractions: 1.5 becomes 15000.
        const BigInteger shown = GameDataUtils::MultiplyBigInteger_W(
            payload->StationProfitExpression, BigInteger(GameDataUtils::_userData.resetProfitMutil * 10000.0f));
        text->text = GameDataUtils::getUnitOnePointString(shown, 0);
    }
    t->SetLocalPosition({payload->StationProfitTextVec2.x, payload->StationProfitTextVec2.y + 0.15f, 0.0f});
    engine::SpriteRenderer* image = ChildComponent<engine::SpriteRenderer>(t, "Image");
    GameController* gc = GameController::_instance;
    if (!gc) return;
    const float fade = fadeTime;
    // First the rise, then both fades together. The picture is set back to white because a pooled
    // label would otherwise come back invisible, whereas the text gets a new colour on each use.
    // The node is returned only when the text's fade is over.
    gc->DoMoveY(t, 0.3f, 1.0f, [gc, node, text, image, fade] {
        gc->DoSpriteFade(image, 0.0f, fade, [image] {
            if (image) image->color = engine::Color::White();
        });
        gc->DoTextFade(text, 0.0f, fade, [node] { GiveBack(kMoneyTextPool, node); });
    });
}

// ---- Neighbour hints ----

void PlaneController::PlaceHint(engine::SpriteRenderer* sprite, engine::TextMesh* text, float alpha) {
    if (!mainCamera_)
        if (engine::GameObject* cam = engine::GameObject::Find("Main Camera")) mainCamera_ = cam->transform();
    engine::Transform* hint = sprite ? sprite->transform()->parent() : (text ? text->transform()->parent() : nullptr);
    if (hint && mainCamera_) hint->SetPosition({mainCamera_->position().x, hint->position().y, 0.0f});
    if (sprite) {
        engine::Color c = jumpCitySpriteColor;
        c.a = alpha;
        sprite->color = c;
    }
    if (text) {
        engine::Color c = jumpCityTextColor;
        c.a = alpha;
        text->color = c;
    }
}

void PlaneController::TopJumpCityToAlpha(float jumpCityAlpha) { PlaceHint(jumpNextSprite, jumpNextText, jumpCityAlpha); }

// Unlike the top one, this hint also sends its alpha out as an event, for listeners outside the
// city.
void PlaneController::BottomJumpCityToAlpha(float jumpCityAlpha) {
    obj->jumpCityAlpha = jumpCityAlpha;
    Raise("JumpCityBottomAlpha", obj.get());
    PlaceHint(jumpPreviousSprite, jumpPreviousText, jumpCityAlpha);
}

// ---- Reset ----

void PlaneController::RemoveCityPlane() {
    for (const DataNode& n : currentPlaneInWorld) GiveBack(kPlanePool, n);
    for (const DataNode& n : currentStationInWorld) GiveBack(kStationPool, n);
    for (const DataNode& n : currentRenderLineInWorld) GiveBack(kTrailPool, n);
    currentPlaneInWorld.clear();
    currentStationInWorld.clear();
    currentRenderLineInWorld.clear();
    if (planeItem_Station1 && planeItem_Station2 && planeItem_Station3)
        for (const auto* list : {&planeItem_Station1, &planeItem_Station2, &planeItem_Station3})
            for (PlaneItem* p : **list) p->ClearData();
}

// Resetting planeCount ends the plane routines at their next check, and resetting planeType lets
// InitCityPlane build the city again.
void PlaneController::ClearCityData() {
    RemoveCityPlane();
    ClearFlyingLineNameList();
    planeCount.reset();
    planeType.reset();
}
