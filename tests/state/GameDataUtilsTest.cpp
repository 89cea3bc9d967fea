// The state holder: its initial values, the reset to them, and the value semantics of the records.
#include "state/GameDataUtils.h"

#include "state/MonsterItemData.h"
#include "state/PlaneItemData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Checks the static game state in three ways: a reset restores the start-up state, that state
// holds the expected values, and copies of the records behave as plain values whose lists stay
// shared. DescribeHolder turns the holder into text with one line per field or record. The text
// taken at start-up is the yardstick for the reset test, which moves the fields away with
// ChangeEverything and then resets. The fields are static and shared by the tests, so the fixture
// resets them around each one. The remaining tests build small records and change a copy to see
// what the source notices.
template <class T>
std::string ListState(const SharedList<T>& list) {
    return list ? "list(" + std::to_string(list->size()) + ")" : "null";
}
// Keeps "null" and "dict(0)" apart, because a missing dictionary and an empty one are different
// states here: StatisticsDatas starts empty while _planePathVec2 starts null. Only the size is
// shown, so a changed value under an existing key gives the same text.
template <class K, class V>
std::string DictState(const SharedDict<K, V>& dict) {
    return dict ? "dict(" + std::to_string(dict->size()) + ")" : "null";
}
// The stream's default precision of six significant digits hides float rounding, so a scale of
// 0.7f reads (0.7,0.7). Differences smaller than that do not show in the state text.
std::string Vec(engine::Vector2 v) {
    std::ostringstream os;
    os << "(" << v.x << "," << v.y << ")";
    return os.str();
}
// The slashes keep neighbouring numbers apart, so remaining 1 of 12 reads differently from
// remaining 11 of 2. An empty city leaves the text starting with a slash.
std::string Buff(const BuffData& b) {
    return b.currentCity + "/" + std::to_string(b.buffRemainTime) + "/" + std::to_string(b.buffTotalTime) + "/" +
           std::to_string(b.buffMutil);
}

// Every field of the holder as text, so two states can be compared whole.
std::string DescribeHolder() {
    using G = GameDataUtils;
    // One stream with default formatting: a bool prints as 0 or 1 and a float with up to six
    // significant digits. The order of the output matters, since the reset test pairs two
    // descriptions line by line.
    std::ostringstream os;
    const auto& u = G::_userData;
    const auto& c = G::_currentGameCityData;
    // Each entry starts a new line with its field name, so a mismatch names the field. Records
    // such as _userData put their members on one line, separated by commas. A new field of the
    // holder has to be added both here and in ChangeEverything to be covered by the reset test.
    os << "timeD_value=" << G::timeD_value << "\nCurrentLanguage=" << G::CurrentLanguage
       << "\n_languageInfor=" << DictState(G::_languageInfor.UnitStr)
       << "\nisInUIEvaluatePanel=" << G::isInUIEvaluatePanel << "\nisEvaluate=" << G::isEvaluate
       << "\nevaluatePlaneShowCount=" << G::evaluatePlaneShowCount << "\nisFirstRegister=" << G::isFirstRegister
       << "\nisNewRegisterByBirthData=" << G::isNewRegisterByBirthData
       << "\ncompanyUnitLst=" << ListState(G::companyUnitLst) << "\nStatisticsDatas=" << DictState(G::StatisticsDatas)
       << "\n_EvaluateUrl=" << G::_EvaluateUrl << "\n_GameEndUrl=" << G::_GameEndUrl
       << "\n_userData=" << u.currentMoney << "," << u.currentUserLevel << "," << u.currentExp << ","
       << u.isNewPlayerGuide << "," << u.guideIndex << "," << u.isFirstMonster << "," << u.timeLifeEarnMoney << ","
       << u.resetProfitMutil << "," << u.resetTimes << "," << u.isAlreadShowInvest
       << "\n_gameCityDataList=" << ListState(G::_gameCityDataList)
       << "\n_gameBottomOriginCityDataList=" << ListState(G::_gameBottomOriginCityDataList)
       << "\n_planeIncreaseOriginData=" << ListState(G::_planeIncreaseOriginData)
       << "\n_planeItemProfitOriginData=" << ListState(G::_planeItemProfitOriginData)
       << "\n_userLevelUpOriginData=" << ListState(G::_userLevelUpOriginData)
       << "\n_cityNameDataList=" << ListState(G::_cityNameDataList)
       << "\n_planePathVec2=" << DictState(G::_planePathVec2)
       << "\n_mapAbdStationOriginData=" << DictState(G::_mapAbdStationOriginData)
       << "\n_deblockPlaneOriginTrailData=" << ListState(G::_deblockPlaneOriginTrailData)
       << "\n_stationPositionDic=" << DictState(G::_stationPositionDic)
       << "\n_monsterPositionDic=" << DictState(G::_monsterPositionDic)
       << "\nprofitMultiList=" << ListState(G::profitMultiList)
       << "\n_investTimeLifeEarnDataList=" << ListState(G::_investTimeLifeEarnDataList)
       << "\n_currentGameCityData=" << c.currentCity << "," << c.currentCityIndex << "," << c.UnLock << ","
       << c.currentStationLevel << "," << c.currentProfitLevel << "," << c.currentSpeedLevel << ","
       << ListState(c.StationInfoList)
       << "\n_currentLevelUpData=" << G::_currentLevelUpData.Lv << "," << G::_currentLevelUpData.Exp << ","
       << G::_currentLevelUpData.Bonus
       << "\n_currentplaneIncreaseData=" << ListState(G::_currentplaneIncreaseData)
       << "\n_currentDeblockAirlineData=" << ListState(G::_currentDeblockAirlineData)
       << "\nsoundCount=" << G::soundCount << "\ncashSoundVolumn=" << G::cashSoundVolumn
       << "\nmaxBottomProfitButtonLevel=" << G::maxBottomProfitButtonLevel
       << "\nmaxBottomSpeedButtonLevel=" << G::maxBottomSpeedButtonLevel
       << "\nmaxBottomAirlineButtonLevel=" << G::maxBottomAirlineButtonLevel << "\nmaxCityName=" << G::maxCityName
       << "\nmaxStationCount=" << G::maxStationCount << "\npoolManagerType=";
    // All pool keys go on one line, each closed by a semicolon, so replacing a single key is
    // enough to change that line.
    for (const auto& key : G::poolManagerType) os << key << ";";
    os << "\npathRate=" << G::pathRate << "\nstationScale=" << Vec(G::stationScale)
       << "\nstationMoneyScale=" << Vec(G::stationMoneyScale) << "\nsuperPlaneScale=" << Vec(G::superPlaneScale)
       << "\nplaneScale=" << Vec(G::planeScale) << "\ntrailMaxTime=" << G::trailMaxTime
       << "\ntrailBaseTime=" << G::trailBaseTime << "\ntrailBaseTimeInThreeCity=" << G::trailBaseTimeInThreeCity
       << "\nplaneBaseSpeed=" << G::planeBaseSpeed << "\nplanePlusSpeed=" << G::planePlusSpeed
       << "\nplanePlusSpeedForSpecial=" << G::planePlusSpeedForSpecial << "\nisInUIMain=" << G::isInUIMain
       << "\ndoubleBuff_All=" << Buff(G::doubleBuff_All) << "\ndoubleBuffPlusCount=" << G::doubleBuffPlusCount
       << "\nspeedBuff_All=" << Buff(G::speedBuff_All) << "\nspecialBuff_All=" << Buff(G::specialBuff_All)
       << "\nintshift=" << G::intshift << "\nintshift_W=" << G::intshift_W << "\nstr=" << G::str
       << "\ntmpStr=" << G::tmpStr << "\n";
    // The text ends in one newline, which std::getline does not report as an extra empty line. A
    // blank line in both descriptions would compare equal and fail the check that every line
    // changed.
    return os.str();
}

// Taken during static initialisation of this file, after the holder's own initialisers (they come first
// in this translation unit), before any test has touched the holder.
const std::string kStartupState = DescribeHolder();

// Changes every field away from its initial value.
void ChangeEverything() {
    using G = GameDataUtils;
    // Each value below has to differ from the initial one in its printed form, not just in memory,
    // because the test compares text.
    G::timeD_value = 77;
    G::CurrentLanguage = "FR";
    // An empty dictionary is change enough where the field starts null: the line goes from null to
    // dict(0). The same holds for the empty lists assigned further down.
    G::_languageInfor.UnitStr = MakeSharedDict<std::string, std::string>();
    G::isInUIEvaluatePanel = true;
    G::isEvaluate = true;
    G::evaluatePlaneShowCount = 4;
    G::isFirstRegister = true;
    G::isNewRegisterByBirthData = true;
    // Adds to the list already in place, so it must exist: this line goes from list(0) to list(1).
    // The statistics entry below works the same way, since an empty container would not differ
    // from the initial state.
    G::companyUnitLst->push_back("K");
    (*G::StatisticsDatas)["k"] = StatisticsData{"k", "v", std::nullopt};
    G::_EvaluateUrl = "https://example.org/rate";
    G::_GameEndUrl = "https://example.org/more";
    // The ten members share one line of the description, and the line comparison only notices that
    // at least one differs. Giving all of them non-zero values makes the later reset prove itself
    // on each one.
    G::_userData = UserCurrentData{5, 3, 6, true, 2, true, 9, 100.0f, 1, true};
    G::_gameCityDataList = MakeSharedList<GameCityData>({GameCityData{}});
    G::_gameBottomOriginCityDataList = MakeSharedList<GameOriginData>();
    G::_planeIncreaseOriginData = MakeSharedList<PlaneIncreaseOriginData>();
    G::_planeItemProfitOriginData = MakeSharedList<PlaneItemProfitData>();
    G::_userLevelUpOriginData = MakeSharedList<UserLevelUpData>();
    G::_cityNameDataList = MakeSharedList<std::string>({"Map0"});
    G::_planePathVec2 = MakeSharedDict<std::string, SharedDict<std::string, PathVec2>>();
    G::_mapAbdStationOriginData = MakeSharedDict<std::string, MapAndStationData>();
    G::_deblockPlaneOriginTrailData = MakeSharedList<DeblockPlaneTrailData>();
    G::_stationPositionDic = MakeSharedDict<std::string, StationPositionData>();
    G::_monsterPositionDic = MakeSharedDict<std::string, SharedList<MonsterPath>>();
    G::profitMultiList = MakeSharedList<ProfitMultiData>();
    G::_investTimeLifeEarnDataList = MakeSharedList<InvestTimelifeEarnData>();
    G::_currentGameCityData = GameCityData{"Map1", 1, true, 2, 3, 4, MakeSharedList<StationData>()};
    G::_currentLevelUpData = UserLevelUpData{2, 50, 60};
    G::_currentplaneIncreaseData = MakeSharedList<PlaneIncreaseOriginData>();
    G::_currentDeblockAirlineData = MakeSharedList<DeblockPlaneTrailData>();
    G::soundCount = 5;
    G::cashSoundVolumn = 1.0f;
    G::maxBottomProfitButtonLevel = 1;
    G::maxBottomSpeedButtonLevel = 1;
    G::maxBottomAirlineButtonLevel = 1;
    G::maxCityName = "Map9";
    G::maxStationCount = 4;
    // Index 8 is the last of the nine keys, so "MissileItem" becomes "Other" and the first eight
    // stay as they were.
    G::poolManagerType[8] = "Other";
    G::pathRate = 1.0f;
    G::stationScale = {1, 1};
    G::stationMoneyScale = {1, 1};
    G::superPlaneScale = {1, 1};
    // This scale starts at (1,1), unlike the three above, so it needs another value to count as
    // changed.
    G::planeScale = {2, 2};
    G::trailMaxTime = 1.0f;
    G::trailBaseTime = 1.0f;
    G::trailBaseTimeInThreeCity = 1.0f;
    G::planeBaseSpeed = 1.0f;
    G::planePlusSpeed = 1.0f;
    G::planePlusSpeedForSpecial = 1.0f;
    // The flag starts true, so here false is the change, the reverse of the other flags.
    G::isInUIMain = false;
    G::doubleBuff_All = BuffData{"Map0", 1, 2, 2};
    G::doubleBuffPlusCount = 3;
    G::speedBuff_All = BuffData{"Map0", 1, 2, 2};
    G::specialBuff_All = BuffData{"Map0", 1, 2, 5};
    G::intshift = 1;
    G::intshift_W = 1;
    G::str = "x";
    G::tmpStr = "y";
}

// Puts the holder back to its initial values on both sides of each test, so no test depends on the
// order they run in.
class GameDataUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { GameDataUtils::ResetToInitialValues(); }
    // Runs even when an ASSERT has left the test early, so lists and texts set by a failed test do
    // not leak into suites that share the holder.
    void TearDown() override { GameDataUtils::ResetToInitialValues(); }
};

// The first comparison covers the reset done by SetUp, on a holder that earlier tests may have
// changed. The last one covers a reset after every described field has been moved.
TEST_F(GameDataUtilsTest, ResetGivesExactlyTheStartupState) {
    EXPECT_EQ(DescribeHolder(), kStartupState);
    ChangeEverything();
    const std::string changed = DescribeHolder();
    // Every line of the description must have changed, or ChangeEverything missed a field.
    std::istringstream before(kStartupState), after(changed);
    // Reads both texts in step and stops at the end of the shorter one. EXPECT_NE lets the loop go
    // on after a failure, so one run lists every field that ChangeEverything missed.
    std::string a, b;
    while (std::getline(before, a) && std::getline(after, b)) EXPECT_NE(a, b);
    GameDataUtils::ResetToInitialValues();
    EXPECT_EQ(DescribeHolder(), kStartupState);
}

// Pins the actual values. The reset test only shows that reset and start-up agree, so it would
// still pass if both used the same wrong number.
TEST_F(GameDataUtilsTest, InitialValues) {
    using G = GameDataUtils;
    EXPECT_EQ(G::timeD_value, 0);
    EXPECT_EQ(G::CurrentLanguage, "EN");
    EXPECT_EQ(G::_languageInfor.UnitStr, nullptr);
    EXPECT_FALSE(G::isInUIEvaluatePanel);
    EXPECT_FALSE(G::isEvaluate);
    EXPECT_EQ(G::evaluatePlaneShowCount, 0);
    EXPECT_FALSE(G::isFirstRegister);
    EXPECT_FALSE(G::isNewRegisterByBirthData);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer and a null one
    // must end the test first.
    ASSERT_NE(G::companyUnitLst, nullptr);
    EXPECT_TRUE(G::companyUnitLst->empty());
    ASSERT_NE(G::StatisticsDatas, nullptr);
    EXPECT_TRUE(G::StatisticsDatas->empty());
    EXPECT_EQ(G::_EvaluateUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(G::_GameEndUrl.rfind("https://", 0), 0u);

    const UserCurrentData& u = G::_userData;
    EXPECT_EQ(u.currentMoney, 0);
    EXPECT_EQ(u.currentUserLevel, 0);
    EXPECT_EQ(u.currentExp, 0);
    EXPECT_FALSE(u.isNewPlayerGuide);
    EXPECT_EQ(u.guideIndex, 0);
    EXPECT_FALSE(u.isFirstMonster);
    EXPECT_EQ(u.timeLifeEarnMoney, 0);
    EXPECT_EQ(u.resetProfitMutil, 0.0f);
    EXPECT_EQ(u.resetTimes, 0);
    EXPECT_FALSE(u.isAlreadShowInvest);

    // These tables must be null and not merely empty, which lets code tell "not loaded yet" from
    // "loaded without rows".
    EXPECT_EQ(G::_gameCityDataList, nullptr);
    EXPECT_EQ(G::_gameBottomOriginCityDataList, nullptr);
    EXPECT_EQ(G::_planeIncreaseOriginData, nullptr);
    EXPECT_EQ(G::_planeItemProfitOriginData, nullptr);
    EXPECT_EQ(G::_userLevelUpOriginData, nullptr);
    EXPECT_EQ(G::_cityNameDataList, nullptr);
    EXPECT_EQ(G::_planePathVec2, nullptr);
    EXPECT_EQ(G::_mapAbdStationOriginData, nullptr);
    EXPECT_EQ(G::_deblockPlaneOriginTrailData, nullptr);
    EXPECT_EQ(G::_stationPositionDic, nullptr);
    EXPECT_EQ(G::_monsterPositionDic, nullptr);
    EXPECT_EQ(G::profitMultiList, nullptr);
    EXPECT_EQ(G::_investTimeLifeEarnDataList, nullptr);

    const GameCityData& c = G::_currentGameCityData;
    EXPECT_EQ(c.currentCity, "");
    EXPECT_EQ(c.currentCityIndex, 0);
    EXPECT_FALSE(c.UnLock);
    EXPECT_EQ(c.currentStationLevel, 0);
    EXPECT_EQ(c.currentProfitLevel, 0);
    EXPECT_EQ(c.currentSpeedLevel, 0);
    EXPECT_EQ(c.StationInfoList, nullptr);
    EXPECT_EQ(G::_currentLevelUpData.Lv, 0);
    EXPECT_EQ(G::_currentLevelUpData.Exp, 0);
    EXPECT_EQ(G::_currentLevelUpData.Bonus, 0);
    EXPECT_EQ(G::_currentplaneIncreaseData, nullptr);
    EXPECT_EQ(G::_currentDeblockAirlineData, nullptr);

    EXPECT_EQ(G::soundCount, 0);
    // EXPECT_FLOAT_EQ allows a few units in the last place, which suits fractions such as 0.6 that
    // have no exact binary form. The zeros above are exact and need no such margin.
    EXPECT_FLOAT_EQ(G::cashSoundVolumn, 0.6f);
    EXPECT_EQ(G::maxBottomProfitButtonLevel, 20);
    EXPECT_EQ(G::maxBottomSpeedButtonLevel, 20);
    EXPECT_EQ(G::maxBottomAirlineButtonLevel, 21);  // one more than the other two tracks
    EXPECT_EQ(G::maxCityName, "Map6");
    EXPECT_EQ(G::maxStationCount, 3);
    const std::array<std::string, 9> pools = {"PlaneItem", "StationItem", "PlaneTrail", "StationMoneyText",
                                              "SuperPlane", "MoneyEffect", "MoneySpecialEffect", "MonsterItem",
                                              "MissileItem"};
    // Comparing the arrays checks the order as well as the names, so swapping two keys fails too.
    EXPECT_EQ(G::poolManagerType, pools);
    EXPECT_FLOAT_EQ(G::pathRate, 0.2f);
    EXPECT_EQ(G::stationScale, engine::Vector2(0.7f, 0.7f));
    EXPECT_EQ(G::stationMoneyScale, engine::Vector2(0.15f, 0.15f));
    EXPECT_EQ(G::superPlaneScale, engine::Vector2(0.7f, 0.7f));
    EXPECT_EQ(G::planeScale, engine::Vector2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(G::trailMaxTime, 0.3f);
    EXPECT_FLOAT_EQ(G::trailBaseTime, 2.0f);
    EXPECT_FLOAT_EQ(G::trailBaseTimeInThreeCity, 2.5f);
    EXPECT_FLOAT_EQ(G::planeBaseSpeed, 0.01f);
    EXPECT_FLOAT_EQ(G::planePlusSpeed, 0.1f);
    EXPECT_FLOAT_EQ(G::planePlusSpeedForSpecial, 0.12f);
    EXPECT_TRUE(G::isInUIMain);
    // The three buffs start alike, so one loop checks them through pointers to the holder's own
    // objects, without copying them.
    for (const BuffData* b : {&G::doubleBuff_All, &G::speedBuff_All, &G::specialBuff_All}) {
        EXPECT_EQ(b->currentCity, "");
        EXPECT_EQ(b->buffRemainTime, 0);
        EXPECT_EQ(b->buffTotalTime, 0);
        EXPECT_EQ(b->buffMutil, 0);
    }
    EXPECT_EQ(G::doubleBuffPlusCount, 0);
    EXPECT_EQ(G::intshift, 1000);
    EXPECT_EQ(G::intshift_W, 1000000);
}

TEST_F(GameDataUtilsTest, ResetMakesFreshListsInsteadOfClearingSharedOnes) {
    // Someone still holding the old unit list keeps its contents; the holder starts over with its own.
    GameDataUtils::companyUnitLst->push_back("K");
    // A second owner of the old list. It also keeps that list's memory in use, so the fresh list
    // cannot land at the same address and the pointer comparison below is reliable.
    const SharedList<std::string> kept = GameDataUtils::companyUnitLst;
    GameDataUtils::ResetToInitialValues();
    EXPECT_NE(GameDataUtils::companyUnitLst, kept);
    EXPECT_TRUE(GameDataUtils::companyUnitLst->empty());
    EXPECT_EQ(kept->size(), 1u);
}

// Three towers as a new game sets them up: tower 0 built with one plane of type 0.
SharedList<StationData> NewGameTowers() {
    auto towers = MakeSharedList<StationData>();
    // For k = 0 this gives an unlocked tower with levels 1, 0, 0; for k = 1 and 2 a locked one
    // with 0, 0, 0. Each pass makes its own level list, so towers never share planes, and each
    // call makes a separate set for its city.
    for (int k = 0; k < 3; ++k) {
        towers->push_back(StationData{k == 0, MakeSharedList<std::int32_t>({k == 0 ? 1 : 0, 0, 0})});
    }
    return towers;
}

TEST_F(GameDataUtilsTest, CopyOfACityIsAValueThatSharesItsTowers) {
    GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>({
        GameCityData{"Map0", 0, true, 1, 1, 1, NewGameTowers()},
        GameCityData{"Map1", 0, false, 1, 1, 1, NewGameTowers()},
    });
    // A reference into the list the holder owns. It is valid only while that list lives, so the
    // holder must not be reset or given another list before the last use below.
    auto& list = *GameDataUtils::_gameCityDataList;

    // Copies the record member by member: text, numbers and flags become separate, while the tower
    // pointer is copied and still leads to the same list.
    GameCityData copy = list[0];
    copy.currentProfitLevel = 7;
    copy.UnLock = false;
    copy.currentCity = "Elsewhere";
    EXPECT_EQ(list[0].currentProfitLevel, 1);
    EXPECT_TRUE(list[0].UnLock);
    EXPECT_EQ(list[0].currentCity, "Map0");

    // The towers are the same list: a plane bought through the copy is in the list entry too.
    EXPECT_EQ(copy.StationInfoList, list[0].StationInfoList);
    (*(*copy.StationInfoList)[1].contentPlaneLevel)[2] = 3;
    (*copy.StationInfoList)[1].isUnLock = true;
    EXPECT_EQ((*(*list[0].StationInfoList)[1].contentPlaneLevel)[2], 3);
    EXPECT_TRUE((*list[0].StationInfoList)[1].isUnLock);
    EXPECT_FALSE((*list[1].StationInfoList)[1].isUnLock);  // other cities have their own towers

    // Storing the copy back is what changes the entry.
    list[0] = copy;
    // The assignment replaces the whole entry, so the changed name and the cleared UnLock flag
    // arrive together with level 7.
    EXPECT_EQ(list[0].currentProfitLevel, 7);
}

// The current city is a copy of its list entry: setting its station level to 5 leaves the entry at
// 1. Code that changes such a level must store the record back, whereas tower changes reach the
// entry at once through the shared list.
TEST_F(GameDataUtilsTest, WorkingCopyOfTheCurrentCity) {
    GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>({GameCityData{"Map0", 0, true, 1, 1, 1, NewGameTowers()}});
    GameDataUtils::_currentGameCityData = (*GameDataUtils::_gameCityDataList)[0];
    GameDataUtils::_currentGameCityData.currentCityIndex = 0;
    GameDataUtils::_currentGameCityData.currentStationLevel = 5;
    EXPECT_EQ((*GameDataUtils::_gameCityDataList)[0].currentStationLevel, 1);
    EXPECT_EQ(GameDataUtils::_currentGameCityData.StationInfoList, (*GameDataUtils::_gameCityDataList)[0].StationInfoList);
}

TEST_F(GameDataUtilsTest, OtherRecordsCopyFieldsAndShareTheirLists) {
    StationData tower{true, MakeSharedList<std::int32_t>({1, 0, 0})};
    // The flag is now separate but the level list is shared, so the write of 2 through the copy
    // turns the original's levels from 1, 0, 0 into 2, 0, 0.
    StationData towerCopy = tower;
    towerCopy.isUnLock = false;
    (*towerCopy.contentPlaneLevel)[0] = 2;
    EXPECT_TRUE(tower.isUnLock);
    EXPECT_EQ((*tower.contentPlaneLevel)[0], 2);

    PathVec2 line(MakeSharedList<engine::Vector2>({{0, 0}, {1, 1}}), "Map1", "12", MakeSharedList<std::int32_t>({1}));
    EXPECT_EQ(line.CurrentCity, "Map1");
    EXPECT_EQ(line.AirlineIndex, "12");
    EXPECT_EQ(line.path->size(), 2u);
    EXPECT_EQ(line.stationList->front(), 1);
    PathVec2 lineCopy = line;
    lineCopy.AirlineIndex = "13";
    // Adding a third point through the copy makes the original's path grow from 2 to 3, while its
    // index text stays "12".
    lineCopy.path->push_back({2, 2});
    EXPECT_EQ(line.AirlineIndex, "12");
    EXPECT_EQ(line.path->size(), 3u);

    DeblockPlaneTrailData row{"Map0", 2, MakeSharedList<SharedList<std::string>>(
                                             {MakeSharedList<std::string>({"1"}), MakeSharedList<std::string>(),
                                              MakeSharedList<std::string>()})};
    // Sharing holds for nested lists too: the copy points to the same outer list and so to the
    // same inner ones. The "5" added to the second, empty inner list is therefore seen from the
    // original row.
    DeblockPlaneTrailData rowCopy = row;
    (*rowCopy.LineList)[1]->push_back("5");
    EXPECT_EQ((*row.LineList)[1]->size(), 1u);

    PlaneIncreaseOriginData prices{"Map0", 1, 0, MakeSharedList<BigInteger>({10, 20, 30})};
    // Lv is the copy's own, so the original stays at 1, but the first cost changes from 10 to 11
    // for both records.
    PlaneIncreaseOriginData pricesCopy = prices;
    pricesCopy.Lv = 2;
    (*pricesCopy.Cost_Planes)[0] = 11;
    EXPECT_EQ(prices.Lv, 1);
    EXPECT_EQ((*prices.Cost_Planes)[0], 11);

    // Plain records copy everything, big integers included.
    PlaneItemData plane{BigInteger::Pow10(20), 0.01f, "Map0", 0, 1, 2};
    PlaneItemData planeCopy = plane;
    // 10^20 does not fit in 64 bits, so this checks that a big integer beyond that range is copied
    // by value: adding 1 to the copy must leave the original's digits alone.
    planeCopy.currentProfit += 1;
    EXPECT_EQ(plane.currentProfit, BigInteger::Pow10(20));
    MonsterItemData monster{5, 0.5f, "Map2", 2, 10};
    MonsterItemData monsterCopy = monster;
    monsterCopy.currentHp = 0;
    EXPECT_EQ(monster.currentHp, 10);
}

// Guards the defaults inside the record types, so a record made without arguments never holds
// leftover memory. List members start null, so code has to assign a list before it uses one.
TEST_F(GameDataUtilsTest, RecordsStartAllZero) {
    // Declared without braces, so nothing zeroes the members from outside: the zeros and the null
    // list have to come from the type's own defaults.
    const GameCityData city;
    EXPECT_EQ(city.StationInfoList, nullptr);
    EXPECT_EQ(StationData{}.contentPlaneLevel, nullptr);
    EXPECT_EQ(PathVec2{}.path, nullptr);
    EXPECT_EQ(PathVec2{}.stationList, nullptr);
    EXPECT_EQ(MonsterPath{}.path, nullptr);
    EXPECT_EQ(PlaneIncreaseOriginData{}.Cost_Planes, nullptr);
    EXPECT_EQ(PlaneItemProfitData{}.Price_Plane, nullptr);
    EXPECT_EQ(DeblockPlaneTrailData{}.LineList, nullptr);
    EXPECT_EQ(StationPositionData{}.stationPositionList, nullptr);
    // An unset key type is a state of its own, distinct from one holding an empty string.
    EXPECT_FALSE(StatisticsData{}.keyType.has_value());
    EXPECT_EQ(PlaneItemData{}.currentProfit, 0);
    EXPECT_EQ(PlaneItemData{}.currentSpeed, 0.0f);
    EXPECT_EQ(MonsterItemData{}.currentHp, 0);
    EXPECT_EQ(InvestTimelifeEarnData{}.lifeTimeEarning, 0);
    EXPECT_EQ(InvestTimelifeEarnData{}.ResetIncomePower, 0.0f);
    EXPECT_EQ(ProfitMultiData{}.PowerDataMap0, 0);
    EXPECT_EQ(MapAndStationData{}.MapUnlock_Lv, 0);
    EXPECT_EQ(GameOriginData{}.Cost_Airline, 0);
}

}  // namespace
