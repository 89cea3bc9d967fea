// Reading the player's record and the cities for the balance report.
#include "sim/GameSnapshot.h"

#include "core/GameController.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"

// Copies the running game's progress into plain values and derives the report's counts from them.
// Taking a snapshot reads the shared player record, the map's boosts and the stored cities; the
// counting methods then work on that copy alone. Game-wide counts sum a per-city figure over the
// unlocked cities.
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

// One closed tower or one type below three is enough to fail, so true means three towers of three
// types, at least 27 planes.
bool CitySnapshot::AllPlanes() const {
    for (std::size_t t = 0; t < 3; ++t) {
        if (!towers[t]) return false;
        for (int bought : planes[t])
            if (bought < 3) return false;
    }
    return true;
}

namespace {

/// `count` summed over the open cities.
template <class F> int OverOpenCities(const std::vector<CitySnapshot>& cities, F count) {
    int n = 0;
    for (const CitySnapshot& c : cities) n += c.unlocked ? count(c) : 0;
    return n;
}

}  // namespace

int GameSnapshot::Cities() const { return OverOpenCities(cities, [](const CitySnapshot&) { return 1; }); }

int GameSnapshot::Towers() const { return OverOpenCities(cities, [](const CitySnapshot& c) { return c.TowerCount(); }); }

int GameSnapshot::AirlineSteps() const { return OverOpenCities(cities, [](const CitySnapshot& c) { return c.airline; }); }

int GameSnapshot::Planes() const { return OverOpenCities(cities, [](const CitySnapshot& c) { return c.PlaneCount(); }); }

// Levels start at 1 and each open tower has one free plane, so both are taken off. Profit 4, speed
// 3, airline 2 and five planes on two towers give 3 + 2 + 1 + 5 - 2 = 9.
int GameSnapshot::Purchases() const {
    return OverOpenCities(cities, [](const CitySnapshot& c) {
        return (c.profit - 1) + (c.speed - 1) + (c.airline - 1) + c.PlaneCount() - c.TowerCount();
    });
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
    // Without a map the count stays 0. A boost counts once whatever its factor.
    if (GameController* gc = GameController::_instance; gc && gc->_MapRoot) {
        const MapRoot& root = *gc->_MapRoot;
        s.boosts = (root.doubleMutil > 1 ? 1 : 0) + (root.speedMutil > 1 ? 1 : 0) + (root.specialMutil > 1 ? 1 : 0);
    }
    const auto& list = GameDataUtils::_gameCityDataList;
    // The player's figures are kept, and with no cities every city count is 0.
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
        // Each pointer is tested before its size is read. Shorter lists leave the remaining towers
        // closed with no planes; entries past the third are ignored.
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
