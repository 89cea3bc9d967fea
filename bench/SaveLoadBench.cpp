// Cost of saving and loading the player's progress: SaveData and LoadUserData of a three-city player
// with mid-game progress, on a SQLite preference file in the temporary folder.
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Opens a fresh preference file and sets up a three-city player part way through the game.
class Player {
public:
    Player() {
        file_ = (fs::temp_directory_path() / ("airport-savebench-" + std::to_string(::getpid()) + ".sqlite3")).string();
        Remove();
        engine::PlayerPrefs::Open(file_);
        GameDataUtils::ResetToInitialValues();
        GameDataUtils::_cityNameDataList = MakeSharedList<std::string>({"Map0", "Map1", "Map2"});
        db.LoadUserData();
        auto& u = GameDataUtils::_userData;
        u.currentMoney = BigInteger::Parse("123456789012345678901234567890123");
        u.timeLifeEarnMoney = BigInteger::Parse("987654321098765432109876543210987654");
        u.currentExp = BigInteger::Parse("4567890123");
        u.currentUserLevel = 27;
        u.resetProfitMutil = 137.5f;
        for (auto& city : *GameDataUtils::_gameCityDataList) {
            city.UnLock = true;
            city.currentProfitLevel = 12;
            city.currentSpeedLevel = 9;
            city.currentStationLevel = 15;
            for (auto& tower : *city.StationInfoList) {
                tower.isUnLock = true;
                *tower.contentPlaneLevel = {3, 2, 1};
            }
        }
        GameDataUtils::_currentGameCityData = (*GameDataUtils::_gameCityDataList)[2];
        GameDataUtils::doubleBuff_All.buffRemainTime = 240;
        db.SaveData();
    }
    ~Player() {
        engine::PlayerPrefs::Close();
        Remove();
        GameDataUtils::ResetToInitialValues();
    }
    DBManager db;

private:
    void Remove() {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_ + suffix);
    }
    std::string file_;
};

void BM_SaveData(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    Player player;
    for (auto _ : state) {
        // A change per save, as between two real saves.
        GameDataUtils::_userData.currentMoney += 1;
        player.db.SaveData();
    }
    state.counters["bytes"] = static_cast<double>(engine::PlayerPrefs::GetString("UserData").size());
}
BENCHMARK(BM_SaveData);

void BM_LoadUserData(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    Player player;
    for (auto _ : state) {
        player.db.LoadUserData();
        benchmark::DoNotOptimize(GameDataUtils::_gameCityDataList->size());
    }
}
BENCHMARK(BM_LoadUserData);

/// The document text alone, without the store: what the JSON part of a save costs.
void BM_BuildUserDataText(benchmark::State& state) {
    Player player;
    for (auto _ : state) benchmark::DoNotOptimize(DBManager::BuildUserDataText());
}
BENCHMARK(BM_BuildUserDataText);

}  // namespace
