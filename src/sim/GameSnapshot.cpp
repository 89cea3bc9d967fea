// Reading the player's record and the cities for the balance report.
#include "sim/GameSnapshot.h"

#include "core/GameController.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"

int CitySnapshot::PlaneCount() const {
    int n = 0;
    for (const auto& tower : planes)
        for (int bought : tower) n += bought;
    return n;
}

int CitySnapshot::TowerCount() const {
    int n = 0;
    for (bool open : towers) n += open ? 1 : 0;
    return n;
}

bool CitySnapshot::AllPlanes() const {
    for (std::size_t t = 0; t < 3; ++t) {
        if (!towers[t]) return false;
        for (int bought : planes[t])
            if (bought < 3) return false;
    }
    return true;
}

int GameSnapshot::Cities() const {
    int n = 0;
    for (const CitySnapshot& c : cities) n += c.unlocked ? 1 : 0;
    return n;
}

int GameSnapshot::Towers() const {
    int n = 0;
    for (const CitySnapshot& c : cities) n += c.unlocked ? c.TowerCount() : 0;
    return n;
}

int GameSnapshot::AirlineSteps() const {
    int n = 0;
    for (const CitySnapshot& c : cities) n += c.unlocked ? c.airline : 0;
    return n;
}

int GameSnapshot::Planes() const {
    int n = 0;
    for (const CitySnapshot& c : cities) n += c.unlocked ? c.PlaneCount() : 0;
    return n;
}

int GameSnapshot::Purchases() const {
    int n = 0;
    for (const CitySnapshot& c : cities) {
        if (!c.unlocked) continue;
        n += (c.profit - 1) + (c.speed - 1) + (c.airline - 1) + c.PlaneCount() - c.TowerCount();
    }
    return n;
}

GameSnapshot GameSnapshot::Take() {
    GameSnapshot s;
    const UserCurrentData& user = GameDataUtils::_userData;
    s.money = user.currentMoney;
    s.experience = user.currentExp;
    s.lifetime = user.timeLifeEarnMoney;
    s.level = user.currentUserLevel;
    s.resets = user.resetTimes;
    s.multiplier = user.resetProfitMutil;
    s.current = GameDataUtils::_currentGameCityData.currentCity;
    if (GameController* gc = GameController::_instance; gc && gc->_MapRoot) {
        const MapRoot& root = *gc->_MapRoot;
        s.boosts = (root.doubleMutil > 1 ? 1 : 0) + (root.speedMutil > 1 ? 1 : 0) + (root.specialMutil > 1 ? 1 : 0);
    }
    const auto& list = GameDataUtils::_gameCityDataList;
    if (!list) return s;
    for (const GameCityData& stored : *list) {
        // The city on screen is worked on in its copy; the list catches up when the city changes.
        const GameCityData& c = stored.currentCity == s.current ? GameDataUtils::_currentGameCityData : stored;
        CitySnapshot city;
        city.name = c.currentCity;
        city.unlocked = c.UnLock;
        city.profit = c.currentProfitLevel;
        city.speed = c.currentSpeedLevel;
        city.airline = c.currentStationLevel;
        for (std::size_t t = 0; c.StationInfoList && t < c.StationInfoList->size() && t < 3; ++t) {
            const StationData& tower = (*c.StationInfoList)[t];
            city.towers[t] = tower.isUnLock;
            for (std::size_t k = 0; tower.contentPlaneLevel && k < tower.contentPlaneLevel->size() && k < 3; ++k)
                city.planes[t][k] = (*tower.contentPlaneLevel)[k];
        }
        s.cities.push_back(std::move(city));
    }
    return s;
}
