// Map root: registering the cities, choosing and switching the current city, the reset of the
// cities, and the main screen's questions about levels and bottom-bar costs.
#include "world/MapRoot.h"

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/ui/Slider.h"
#include "platform/SDKSupervisorDemo.h"
#include "world/CameraController.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "world/PlaneController.h"

namespace {

// A missing child gives null rather than a failure, so whoever uses the stored pointer has to test
// it first, as OpenCityStation does with the pointer animation.
template <class T> T* ChildComponent(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

MapRoot::MapRoot()
    : doubleObj(std::make_unique<CEventObj>()),
      speedObj(std::make_unique<CEventObj>()),
      specialObj(std::make_unique<CEventObj>()),
      obj(std::make_unique<CEventObj>()) {}

MapRoot::~MapRoot() = default;

// The bridge object is asked on each call, so a manager that turns up there later takes over. The
// fallback is built on the first call that needs it and then shared by later ones.
DBManager& MapRoot::DataManager() {
    if (SDKSupervisorDemo::_ins)
        if (DBManager* db = SDKSupervisorDemo::_ins->GetComponent<DBManager>()) return *db;
    static DBManager own;
    return own;
}

// The map compares with std::less<>, so the string_view is looked up without building a string. A
// miss is logged and gives null, which callers have to test before use.
PlaneController* MapRoot::ControllerOf(std::string_view cityName) const {
    if (auto it = _planeController.find(cityName); it != _planeController.end()) return it->second;
    engine::Log::Error("no city controller for " + std::string(cityName) + ": the scene and the city list disagree");
    return nullptr;
}

// ---- Start-up ----

void MapRoot::initMapRoot() {
    // Without a game controller m_Scheduler stays null, and the countdowns that use it take one
    // step and are not repeated.
    if (GameController::_instance) m_Scheduler = &GameController::_instance->mLogicScheduler;
    _planeController.clear();
    // Children and names are matched by position alone: child 0 takes name 0, child 2 takes name
    // 2. The order of the children in the scene must therefore follow the city list.
    const auto& names = GameDataUtils::_cityNameDataList;
    const auto& children = transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* controller = children[i]->gameObject()->GetComponent<PlaneController>();
        if (!controller) continue;  // still uses up its index
        if (!names || i >= names->size()) {
            engine::Log::Error("city object " + children[i]->gameObject()->name + " has no city in the city list");
            continue;
        }
        _planeController[(*names)[i]] = controller;
        controller->SetCityName((*names)[i]);
    }
    // Has to follow the registration above, because it looks up controllers by city name and would
    // find none in an empty map.
    InitLastCity();
    monsterHpSlider = ChildComponent<engine::Slider>(transform(), "MonsterParent/Canvas/Slider");
    fingerTipToNextMapAnimation = ChildComponent<engine::Animation>(transform(), "jiantou_ani/");
}

// The time spent away is taken off first, so the boost loops start from what is really left. Each
// loop takes its first step at once and then schedules itself, so this should run once, after
// initMapRoot has chosen the events' city.
void MapRoot::InitGameSystemData() {
    ReduceBuffTime();
    LoopDoubleBuffTime();
    LoopSpeedBuffTime();
    LoopSpecialBuffTime();
    LoopVideoPause();
    LoopSuperPlaneBuffAppearTime();
    LoopMonsterItemAppearTime();
}

// Walks the list from the front and stops at the first locked city, each pass overwriting the
// last, so the end of the unbroken run wins. With unlocked, unlocked, locked, unlocked the current
// city becomes index 1, not 3.
void MapRoot::InitLastCity() {
    const auto& list = GameDataUtils::_gameCityDataList;
    const auto& names = GameDataUtils::_cityNameDataList;
    if (!list || list->empty() || !names || names->empty()) {
        engine::Log::Error("no city records: the world cannot start");
        return;
    }
    std::size_t i = 0;
    for (; i < list->size() && (*list)[i].UnLock; ++i) {
        if (GameController::_instance && GameController::_instance->_cameraController)
            GameController::_instance->_cameraController->InitCamera(static_cast<int>(i));
        lastGameCityData = (*list)[i];
        // The index is written into the copies only; the record in the list keeps its own value.
        lastGameCityData.currentCityIndex = static_cast<int>(i);
        GameDataUtils::_currentGameCityData = (*list)[i];
        GameDataUtils::_currentGameCityData.currentCityIndex = static_cast<int>(i);
        // Must come after _currentGameCityData is set, since the flight lines are looked up by the
        // city in that record and not by the name passed here.
        if (i < names->size()) SetCurrentPlanePath((*names)[i]);
    }
    if (i == 0) {
        // Every save opens the first city; should one not, the first city is shown, locked.
        engine::Log::Error("the first city is locked: it is shown as the current city");
        lastGameCityData = (*list)[0];
        GameDataUtils::_currentGameCityData = (*list)[0];
        GameDataUtils::_currentGameCityData.currentCityIndex = 0;
        SetCurrentPlanePath((*names)[0]);
    }
    // The price and line lists and the level data are rebuilt before the controller starts, so
    // that the shared state it finds belongs to the city just chosen.
    RebuildCurrentCityLists();
    UpdateTopPanelInfo_UIMain();
    if (PlaneController* c = ControllerOf(GameDataUtils::_currentGameCityData.currentCity)) {
        c->UpdateMineCityStation();
        c->InitCityPlane();
    }
}

// Two names are at work: cityName picks the controller, while the current city record picks the
// flight lines. Callers set that record first, otherwise the controller would get the lines of the
// previous city.
void MapRoot::SetCurrentPlanePath(const std::string& cityName) {
    PlaneController* c = ControllerOf(cityName);
    if (!c) return;
    const auto& paths = GameDataUtils::_planePathVec2;
    const std::string& pathCity = GameDataUtils::_currentGameCityData.currentCity;
    if (paths)
        if (auto it = paths->find(pathCity); it != paths->end()) {
            c->_currentPlanePath = it->second;
            return;
        }
    engine::Log::Error("city " + pathCity + " has no flight-line files");
    // An empty dictionary replaces the old one, so the controller does not go on with lines left
    // from before.
    c->_currentPlanePath = MakeSharedDict<std::string, PathVec2>();
}

// Both lists are built anew and replaced whole, so nothing of the previous city remains. If a
// table is missing, the result is an empty list and not null.
void MapRoot::RebuildCurrentCityLists() {
    const std::string& city = GameDataUtils::_currentGameCityData.currentCity;
    auto prices = MakeSharedList<PlaneIncreaseOriginData>();
    if (const auto& rows = GameDataUtils::_planeIncreaseOriginData)
        for (const auto& row : *rows)
            if (row.Map == city) prices->push_back(row);
    GameDataUtils::_currentplaneIncreaseData = prices;

    // Private copies, list by list: the city controller takes names out of them.
    auto lines = MakeSharedList<DeblockPlaneTrailData>();
    if (const auto& rows = GameDataUtils::_deblockPlaneOriginTrailData)
        for (const auto& row : *rows) {
            if (row.Map != city) continue;
            DeblockPlaneTrailData copy;
            copy.Map = row.Map;
            copy.StationLv = row.StationLv;
            // The names are copied down to the innermost list, because taking one out of a shared
            // list would also remove it from the origin table. A null inner list becomes an empty
            // one, so later entries keep their position.
            copy.LineList = MakeSharedList<SharedList<std::string>>();
            if (row.LineList)
                for (const auto& names : *row.LineList)
                    copy.LineList->push_back(names ? MakeSharedList<std::string>(*names) : MakeSharedList<std::string>());
            lines->push_back(std::move(copy));
        }
    GameDataUtils::_currentDeblockAirlineData = lines;
}

// ---- City switch and reset ----

void MapRoot::OpenCityStation(const std::string& mapName) {
    GameDataUtils::soundCount = 0;
    if (fingerTipToNextMapAnimation) {
        engine::GameObject* pointer = fingerTipToNextMapAnimation->gameObject();
        if (pointer->activeSelf()) pointer->SetActive(false);
        if (fingerTipToNextMapAnimation->isPlaying()) fingerTipToNextMapAnimation->Stop();
    }
    // Has to stay ahead of the loop below: at this point _currentGameCityData still holds the city
    // being left, and the loop overwrites it.
    DataManager().UpdateMineData();
    if (const auto& list = GameDataUtils::_gameCityDataList)
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A name that matches no record leaves the current city as it was, and the steps after
            // the loop simply refresh that city.
            if ((*list)[i].currentCity != mapName) continue;
            GameDataUtils::_currentGameCityData = (*list)[i];
            GameDataUtils::_currentGameCityData.currentCityIndex = static_cast<int>(i);
            SetCurrentPlanePath(mapName);
        }
    RebuildCurrentCityLists();
    UpdateTopPanelInfo_UIMain();
    CEventMonitor<CEventObj>::DisPatchEvent("UpdateBottomPanelInfo", nullptr);
    // Comes last, when the record, flight lines, lists and panel data already belong to the new
    // city.
    if (PlaneController* c = ControllerOf(GameDataUtils::_currentGameCityData.currentCity)) c->SwitchCity();
}

// Names are walked up to the smaller of the two counts, and a name without a controller is
// skipped. planeCount and planeType are left without a value, not filled with zeros.
void MapRoot::ResetCityInfo() {
    const auto& names = GameDataUtils::_cityNameDataList;
    for (std::size_t i = 0; names && i < _planeController.size() && i < names->size(); ++i) {
        PlaneController* c = ControllerOf((*names)[i]);
        if (!c) continue;
        c->RemoveCityPlane();
        c->ClearFlyingLineNameList();
        c->planeCount.reset();
        c->planeType.reset();
    }
}

void MapRoot::ResetCityLockState() {
    const auto& names = GameDataUtils::_cityNameDataList;
    for (std::size_t i = 0; names && i < _planeController.size() && i < names->size(); ++i)
        if (PlaneController* c = ControllerOf((*names)[i])) c->RestoreCityLockState();
}

// ---- The main screen's questions ----

void MapRoot::UpdateTopPanelInfo_UIMain() {
    // This also covers a missing table: IsMaxLevel then counts 0 rows and is true for any level
    // from 0 up, so the dereference below is not reached. At the top level the old
    // _currentLevelUpData stays.
    if (IsMaxLevel()) return;
    const auto& rows = *GameDataUtils::_userLevelUpOriginData;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Lv != GameDataUtils::_userData.currentUserLevel) continue;
        // The panel needs the row after the user's own: at level 3 it is the row following the one
        // with Lv 3.
        if (i + 1 < rows.size()) GameDataUtils::_currentLevelUpData = rows[i + 1];
        return;
    }
}

// The results stand in the order Profit, Speed, Airline. A cost stays 0 when the table is missing
// or has no row for the button's current level, which differs from -1 for no further level.
std::array<BigInteger, 3> MapRoot::UpdateBottomPanelInfo_UIMain() {
    std::array<BigInteger, 3> costs{BigInteger(0), BigInteger(0), BigInteger(0)};
    const auto& rows = GameDataUtils::_gameBottomOriginCityDataList;
    if (!rows) return costs;
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    // Takes the cost from the row directly after j without checking its city, so the rows of one
    // city must stand together in rising level order. At profit level 4 the price comes from the
    // row after Lv 4.
    const auto next = [&](std::size_t j, BigInteger GameOriginData::*cost) -> BigInteger {
        if (j + 1 >= rows->size()) {
            engine::Log::Error("the bottom-bar table has no row after level " + std::to_string((*rows)[j].Lv) + " of " +
                               city.currentCity);
            return BigInteger(-1);
        }
        const BigInteger& c = (*rows)[j + 1].*cost;
        return c == BigInteger(-1) ? BigInteger(-1) : c;
    };
    for (std::size_t j = 0; j < rows->size(); ++j) {
        const GameOriginData& row = (*rows)[j];
        if (row.Map != city.currentCity) continue;
        // The maximum is tested before the level, so that the last level of a city does not read
        // on into the rows of the next one.
        if (IsMaxBottomButton(0)) costs[0] = BigInteger(-1);
        else if (row.Lv == city.currentProfitLevel) costs[0] = next(j, &GameOriginData::Cost_Price);
        if (IsMaxBottomButton(1)) costs[1] = BigInteger(-1);
        else if (row.Lv == city.currentSpeedLevel) costs[1] = next(j, &GameOriginData::Cost_Speed);
        if (IsMaxBottomButton(2)) costs[2] = BigInteger(-1);
        else if (row.Lv == city.currentStationLevel) costs[2] = next(j, &GameOriginData::Cost_Airline);
    }
    return costs;
}

// Compares the level with the number of rows, which fits a table with one row per level counted
// from 1: with 20 rows, level 19 can still rise and level 20 cannot.
bool MapRoot::IsMaxLevel() {
    const auto& rows = GameDataUtils::_userLevelUpOriginData;
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    return GameDataUtils::_userData.currentUserLevel >= count;
}

// The index follows the order of the costs array: 0 Profit, 1 Speed, 2 Airline. Any other index
// counts as not at its maximum.
bool MapRoot::IsMaxBottomButton(int index) {
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    switch (index) {
        case 0: return city.currentProfitLevel >= GameDataUtils::maxBottomProfitButtonLevel;
        case 1: return city.currentSpeedLevel >= GameDataUtils::maxBottomSpeedButtonLevel;
        case 2: return city.currentStationLevel >= GameDataUtils::maxBottomAirlineButtonLevel;
        default: return false;
    }
}
