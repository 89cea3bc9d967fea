// Time away and its earnings: the leave time, the offline estimate and the reward-sizing variant.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameController.h"
#include "core/TimeHelper.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "ui/panels/UIOffLinePanel.h"
#include "support/EngineFixture.h"

namespace {

// Checks how time away is measured and turned into an award, on a virtual clock so that absences
// have exact lengths. SetUp fills the static tables the award is computed from: base profits,
// multipliers, and two cities of which only Map0 is open, with one plane. A leave time stored in
// PlayerPrefs under "GatherImdex" is compared with the clock by OfflineProfit, which leaves any
// award pending in UIOffLinePanel, where Offered reads it. OfflineAward and GainOfflineEarn are
// also called directly with a number of seconds.
class OfflineEarningsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The start is in milliseconds and the zone offset in seconds. Install takes ownership
        // through the unique_ptr; the raw pointer is kept only so that tests can call Advance, and
        // must not be deleted here.
        clock = new engine::VirtualClock(1767225600000LL, 3600);
        engine::Clock::Install(std::unique_ptr<engine::Clock>(clock));
        GameDataUtils::_planeItemProfitOriginData = MakeSharedList<PlaneItemProfitData>(
            {{"Map0", MakeSharedList<BigInteger>({1000, 10000, 100000})}, {"Map1", MakeSharedList<BigInteger>({7, 70, 700})}});
        auto rows = MakeSharedList<ProfitMultiData>();
        // The last column is the one Map0 uses. All columns differ, so reading the wrong one
        // changes the award: level 5 holds 10, 15 and 50.
        for (int lv = 1; lv <= 5; ++lv) rows->push_back({lv, lv * 2, lv * 3, lv * 10});
        GameDataUtils::profitMultiList = rows;
        GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>({City("Map0", true, 1, {1, 0, 0}), City("Map1", false, 1, {0, 0, 0})});
        SDKSupervisorDemo::ADSPlaying = false;
    }
    // Builds a city with three towers. Only the first is unlocked, and tower0 gives its plane
    // counts; the other two start locked and empty.
    static GameCityData City(const char* name, bool open, int profitLevel, std::array<int, 3> tower0) {
        GameCityData c;
        c.currentCity = name;
        c.UnLock = open;
        c.currentProfitLevel = profitLevel;
        c.currentStationLevel = 1;
        c.StationInfoList = MakeSharedList<StationData>();
        for (int k = 0; k < 3; ++k)
            c.StationInfoList->push_back({k == 0, MakeSharedList<int32_t>(k == 0 ? std::initializer_list<int32_t>{tower0[0], tower0[1], tower0[2]}
                                                                                : std::initializer_list<int32_t>{0, 0, 0})});
        return c;
    }
    /// Leaves `seconds` ago on the game clock, then checks, and returns what the check offered (the
    /// award kept until paid).
    static std::string AwayFor(GameController& gc, int64_t seconds) {
        // An award stays pending until it is paid, so one left by an earlier call would otherwise
        // be returned as this call's result.
        UIOffLinePanel::ClearPendingAward();
        engine::PlayerPrefs::SetString("GatherImdex", std::to_string(GameController::NowTimeIndex() - seconds));
        gc.OfflineProfit();
        return Offered();
    }
    static std::string Offered() {
        const BigInteger award = UIOffLinePanel::PendingAward();
        return award > 0 ? award.ToString() : "none";
    }
    engine::VirtualClock* clock = nullptr;
};

TEST_F(OfflineEarningsTest, TheTimeIndexIsUnixTimeWhateverTheZone) {
    EXPECT_EQ(GameController::NowTimeIndex(), 1767225600);
    // The local time passed in is an hour ahead, and taking off the 3600 offset gives back the
    // same index.
    EXPECT_EQ(TimeHelper::ConvertDateTimeInt(1767225600 + 3600, 3600), 1767225600);
}

TEST_F(OfflineEarningsTest, AbsencesPayFromAMinuteAndCountAtMostFiveMinutes) {
    GameController gc;
    // The 300 second limit applies to the award only: after 36000 seconds away the offer is still
    // 143 x 300 = 42900, but timeD_value holds the full 36000. An absence of -500 puts the leave
    // time in the future, which counts as 0 seconds.
    struct Case { int64_t away; const char* offered; int64_t timeD; };
    // One plane at tower 0, base profit 1000, Profit level 1: 143 x 1000 x t / 1000.
    for (Case c : {Case{59, "none", 59}, {60, "8580", 60}, {300, "42900", 300}, {36000, "42900", 36000}, {-500, "none", 0}}) {
        EXPECT_EQ(AwayFor(gc, c.away), c.offered) << c.away;
        EXPECT_EQ(GameDataUtils::timeD_value, c.timeD) << c.away;
        EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), std::to_string(GameController::NowTimeIndex())) << "a new leave time";
    }
}

TEST_F(OfflineEarningsTest, NoStoredLeaveTimeOrANonPositiveOneMeansNoCheck) {
    GameController gc;
    // An arbitrary marker: it still being 7 at the end shows that neither call got as far as
    // measuring an absence.
    GameDataUtils::timeD_value = 7;
    gc.OfflineProfit();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GatherImdex")) << "a first start writes nothing";
    engine::PlayerPrefs::SetString("GatherImdex", "0");
    gc.OfflineProfit();
    EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), "0");
    EXPECT_EQ(GameDataUtils::timeD_value, 7);
}

TEST_F(OfflineEarningsTest, ReturningFromAVideoIsNotAnAbsence) {
    GameController gc;
    std::string left = std::to_string(GameController::NowTimeIndex() - 1000);
    engine::PlayerPrefs::SetString("GatherImdex", left);
    // With a video playing, the elapsed time is still written to timeD_value, but the stored leave
    // time is not replaced by the present one.
    SDKSupervisorDemo::ADSPlaying = true;
    gc.OfflineProfit();
    EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), left);
    EXPECT_EQ(GameDataUtils::timeD_value, 1000);
}

TEST_F(OfflineEarningsTest, TheEstimateWalksOpenCitiesUntilTheFirstLockedOne) {
    auto& cities = *GameDataUtils::_gameCityDataList;
    cities.push_back(City("Map2", true, 1, {3, 3, 3}));  // marked open but behind a locked city
    cities[0] = City("Map0", true, 5, {1, 2, 0});        // level 5: PowerDataMap0 of row 4 = 50
    // 3 planes x 1000 x 50 x 300 = 45,000,000; x 0.143
    EXPECT_EQ(GameController::OfflineAward(300), BigInteger(6435000));
    // Level 9 would need row 8 of a five-row table. With multiplier 1 the sum is 3 planes x 1000 x
    // 300 x 0.143 = 128700.
    cities[0].currentProfitLevel = 9;  // beyond the table: multiplier 1
    EXPECT_EQ(GameController::OfflineAward(300), BigInteger(128700));
    (*cities[0].StationInfoList)[0].isUnLock = false;  // planes of a tower not built do not count
    EXPECT_EQ(GameController::OfflineAward(300), BigInteger(0));
}

TEST_F(OfflineEarningsTest, AZeroAwardOpensNoPanel) {
    GameController gc;
    engine::LogCapture log;
    (*(*GameDataUtils::_gameCityDataList)[0].StationInfoList)[0].contentPlaneLevel = MakeSharedList<int32_t>({0, 0, 0});
    // 200 seconds is past the one-minute minimum, so it is the lack of planes that makes the award
    // zero here, not the length of the absence.
    EXPECT_EQ(AwayFor(gc, 200), "none");
    EXPECT_FALSE(log.Contains("offline earnings offered")) << "nothing is offered";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UIOffLinePanel::kPendingKey)) << "no award kept for later";
}

TEST_F(OfflineEarningsTest, PlanesAtEveryOpenTowerEarnWhileAway) {
    // One plane at one tower (the towers before it open too): its tower's base profit counts, in the
    // award offered and in the reward sized from it.
    struct Case {
        std::size_t tower;
        const char* offered300;  ///< 143 x base x 300 / 1000
        BigInteger sized200;     ///< 143 x base x 200 / 1000
    } cases[] = {{0, "42900", BigInteger(28600)}, {1, "429000", BigInteger(286000)}, {2, "4290000", BigInteger(2860000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tower);
        GameController gc;
        auto& towers = *(*GameDataUtils::_gameCityDataList)[0].StationInfoList;
        for (std::size_t k = 0; k < 3; ++k) {
            // Towers up to the tested one are open but only that one holds a plane, so the
            // expected amount can come from its base profit alone: 1000, 10000 or 100000.
            towers[k].isUnLock = k <= c.tower;
            towers[k].contentPlaneLevel = MakeSharedList<int32_t>({k == c.tower ? 1 : 0, 0, 0});
        }
        EXPECT_EQ(AwayFor(gc, 300), c.offered300);
        EXPECT_EQ(gc.GainOfflineEarn(200), c.sized200);
    }
}

TEST_F(OfflineEarningsTest, RewardSizingUsesTheProfitLevelItself) {
    GameController gc;
    (*GameDataUtils::_gameCityDataList)[0].currentProfitLevel = 3;
    // Level 3 multiplies by 3, not by the 30 in Map0's column of the table: 143 x 1000 x 3 x 200 /
    // 1000 = 85800. The next call shows that the one-minute minimum does not apply here, as a
    // single second yields 429.
    EXPECT_EQ(gc.GainOfflineEarn(200), BigInteger(85800));
    EXPECT_EQ(gc.GainOfflineEarn(1), BigInteger(429));
}

TEST_F(OfflineEarningsTest, LeavingStoresTheTimeAndComingBackChecks) {
    GameController gc;
    gc.OnApplicationFocus(false);
    EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), "1767225600");
    clock->Advance(120);
    gc.OnApplicationFocus(true);
    // 120 seconds away at one plane and base profit 1000: 143 x 120 = 17160.
    EXPECT_EQ(Offered(), "17160");
    clock->Advance(5);
    gc.OnApplicationPause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), "1767225725");
    clock->Advance(5);
    // The clock is now at 1767225730, so a stored time still ending in 725 shows that resuming
    // neither checks the absence nor writes a new leave time.
    gc.OnApplicationPause(false);
    EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), "1767225725") << "resuming does nothing";
    clock->Advance(5);
    gc.OnApplicationQuit();
    EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), "1767225735");
}

}  // namespace
