// Leave time, the offline check and its estimate, and the pause, focus and quit handling.
#include <charconv>

#include "core/GameController.h"
#include "core/TimeHelper.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "ui/panels/UIOffLinePanel.h"

namespace {

// Measures how long the player was away and turns that time into money. The leave time is stored
// on losing focus, on pause and on quit; regaining focus runs OfflineProfit, which caps the gap,
// has OfflineAward price it, adds any unpaid award and opens the panel. GainOfflineEarn prices a
// given time in a similar way but scales by the Profit level itself instead of a table. Both
// estimates stop at the first locked city, so the open cities must come first in the list.
constexpr int64_t kMinimumAbsence = 60;
constexpr int64_t kAbsenceCap = 300;
// This spelling is the key in the store: with another one, a leave time saved earlier would no
// longer be found.
const char* const kGatherKey = "GatherImdex";

// Planes bought at each tower of a city, counting only built towers.
std::array<int64_t, 3> PlanesPerTower(const GameCityData& city) {
    std::array<int64_t, 3> count{};
    if (!city.StationInfoList) return count;
    for (std::size_t k = 0; k < 3 && k < city.StationInfoList->size(); ++k) {
        const StationData& s = (*city.StationInfoList)[k];
        // A locked tower, or one without a plane list, keeps its count of 0 and so earns nothing.
        if (!s.isUnLock || !s.contentPlaneLevel) continue;
        // The list holds a number of planes per plane level, and all levels count alike: {2, 0, 1}
        // gives 3 planes.
        for (int32_t n : *s.contentPlaneLevel) count[k] += n;
    }
    return count;
}

// Base profit of tower k in the city at position i, or 0 when the table has no such row.
BigInteger BaseProfit(std::size_t i, std::size_t k) {
    auto rows = GameDataUtils::_planeItemProfitOriginData;
    if (!rows || i >= rows->size()) return BigInteger(0);
    const auto& prices = (*rows)[i].Price_Plane;
    return prices && k < prices->size() ? (*prices)[k] : BigInteger(0);
}

}  // namespace

int64_t GameController::NowTimeIndex() {
    const engine::Clock& clock = engine::Clock::Current();
    // The conversion takes a local time together with its offset, so the clock's seconds are
    // shifted by the offset first.
    return TimeHelper::ConvertDateTimeInt(clock.NowSeconds() + clock.UtcOffsetSeconds(), clock.UtcOffsetSeconds());
}

void GameController::SaveGatherTime() { engine::PlayerPrefs::SetString(kGatherKey, std::to_string(NowTimeIndex())); }

BigInteger GameController::OfflineAward(int64_t t) {
    BigInteger award(0);
    auto cities = GameDataUtils::_gameCityDataList;
    if (!cities) return award;
    auto multipliers = GameDataUtils::profitMultiList;
    for (std::size_t i = 0; i < cities->size(); ++i) {
        const GameCityData& c = (*cities)[i];
        if (!c.UnLock) break;
        auto count = PlanesPerTower(c);
        int32_t m = 1;
        // Level 1 gives row 0, which is not looked up and leaves the multiplier at 1; level 3
        // reads row 2. A level past the end of the table also falls back to 1.
        int32_t row = c.currentProfitLevel - 1;
        if (multipliers && row > 0 && row < static_cast<int32_t>(multipliers->size()))
            m = (*multipliers)[static_cast<std::size_t>(row)].PowerDataMap0;
        for (std::size_t k = 0; k < 3; ++k) {
            BigInteger v = BigInteger(count[k]) * BaseProfit(i, k) * BigInteger(m) * BigInteger(t);
            // 143 stands for 14.3 %: 4 planes with a base profit of 10, multiplier 1 and 100
            // seconds make 4000, of which 572 is paid.
            award += GameDataUtils::MultiplyBigInteger(BigInteger(143), v);
        }
    }
    return award;
}

void GameController::OfflineProfit() {
    std::string stored = engine::PlayerPrefs::GetString(kGatherKey, "");
    if (stored.empty()) return;
    int64_t last = 0;
    auto res = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    if (res.ec != std::errc() || last <= 0) return;
    // The desktop game plays on without focus: only time in which no frame ran is an absence.
    if (lastFrameTimeIndex > last) last = lastFrameTimeIndex;
    int64_t gap = NowTimeIndex() - last;
    GameDataUtils::timeD_value = gap < 0 ? 0 : gap;
    if (SDKSupervisorDemo::ADSPlaying) return;
    BigInteger award(0);
    if (gap >= kMinimumAbsence) award = OfflineAward(gap > kAbsenceCap ? kAbsenceCap : gap);
    // An award offered before and never paid (the game closed with the panel up) comes back with it.
    award += UIOffLinePanel::PendingAward();
    if (award > 0) OpenUIOffLinePanel(award);
    SaveGatherTime();
}

BigInteger GameController::GainOfflineEarn(int64_t awardTime) {
    // Runs before the city list is read, so the sum is taken over the data as this update leaves
    // it.
    if (SDKSupervisorDemo::_ins)
        if (auto* db = SDKSupervisorDemo::_ins->GetComponent<DBManager>()) db->UpdateMineData();
    BigInteger award(0);
    auto cities = GameDataUtils::_gameCityDataList;
    if (!cities) return award;
    for (std::size_t i = 0; i < cities->size(); ++i) {
        const GameCityData& c = (*cities)[i];
        if (!c.UnLock) break;
        auto count = PlanesPerTower(c);
        for (std::size_t k = 0; k < 3; ++k) {
            // Here the level multiplies directly: 3 planes at level 4 count as 12.
            int32_t n = static_cast<int32_t>(count[k]) * c.currentProfitLevel;
            BigInteger v = BigInteger(static_cast<int64_t>(n) * awardTime) * BaseProfit(i, k);
            award += GameDataUtils::MultiplyBigInteger(BigInteger(143), v);
        }
    }
    return award;
}

void GameController::OnApplicationFocus(bool focused) {
    if (focused) {
        OfflineProfit();
    } else {
        SaveGatherTime();
        SaveProgress();
    }
}

void GameController::OnApplicationPause(bool paused) {
    // Coming back from a pause does nothing here, because the offline check hangs on regaining
    // focus.
    if (!paused) return;
    SaveGatherTime();
    SaveProgress();
}

// The data manager saves the progress on quit before this runs (it is created first).
void GameController::OnApplicationQuit() { SaveGatherTime(); }
