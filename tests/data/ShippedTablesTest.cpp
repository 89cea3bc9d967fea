// The design tables the game ships in data/Configs: each loads through DBManager without an error line,
// keeps the format the loaders read, and holds the invariants the game relies on (city order, one
// bottom-bar row per level, plane prices tower by tower, rising costs, every text and analytics key).
#include "state/DBManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "state/GameDataUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kData = AIRPORT_SOURCE_DATA_DIR;
const std::vector<std::string> kCities = {"Map0", "Map1", "Map2", "Map3", "Map4", "Map5", "Map6"};
// The codes are also the column names of the Language table, so a language added there has to be
// added here or the column count check fails.
const std::vector<std::string> kLanguageCodes = {"AR", "CN", "NED", "FR", "DE", "JP", "KR", "RU", "EN"};

// Every text key the game asks GetUnitLanguageStr for.
const std::vector<std::string> kTextKeys = {
    "LEVEL", "LEVEL UP", "Price", "Min", "Profit", "Speed", "Stations", "Max", "Lv.", "Need", "Tower",
    "Speed up", "Glistening", "TowerContent1", "Plane", "Upgrade", "Offline Earning", "Watch Ads",
    "LEVEL UP Bouns", "Double Price", "DoubleContent1", "speedUpContent1", "Carnival", "speedUpContent2",
    "Bonus", "Dragon Quest", "Sure", "Unlock the new tower.", "Map Unlcok", "Unlock the next map.",
    "Setting", "Close", "Language", "Like", "Privacy", "Evaluate", "NextTime", "Send",
    "What do you think of our game?", "Thank you for your support !", "Suggest", "Google", "RateGame"};

// Every analytics key the game passes to GADesignEvent.
const std::vector<std::string> kAnalyticsKeys = {
    "SuperPlane_Appear", "SuperPlane_Click", "SuperPlane_WinAppear", "SuperPlane_CloseClick",
    "SuperPlane_AdsClick", "SuperPlane_Ads", "SpeedUp_IconAppear", "SpeedUp_IconClick", "SpeedUp_WinAppear",
    "SpeedUp_CloseClick", "SpeedUp_AdsClick", "SpeedUp_Ads", "Carnival_IconAppear", "Carnival_IconClick",
    "Carnival_WinAppear", "Carnival_CloseClick", "Carnival_AdsClick", "Carnival_Ads", "x2buff_IconClick",
    "x2buff_WinAppear", "x2buff_CloseClick", "x2buff_AdsClick", "x2buff_1Ads", "x2buff_2Ads", "x2buff_3Ads",
    "x2buff_4Ads", "x2buff_5Ads", "x2buff_5MoreAds", "Monster_Appear", "Monster_Timeout", "Monster_Kill",
    "StarGuide_Appear", "StarGuide_CloseClick", "StarGuide_GooglePlayClick", "StarGuide_SendClick",
    "reset_iconAppearFirst", "reset_iconClick", "reset_winAppear", "reset_resetBtnClick", "reset_resetAds",
    "reset_warningAppear", "reset_warningNoClick", "reset_warningYesClick", "reset_warningAds",
    "LevelUp_WinAppear", "LevelUp_AdsClick", "LevelUp_CloseClick", "LevelUp_Ads", "Offline_WinAppear",
    "Offline_CloseClick", "Offline_AdsClick", "Offline_Ads"};

// Throws on a missing file and, through json::parse, on malformed text; gtest reports either as a
// failure of the calling test. kData is read directly, not through Resources, so no loader needs
// to run first.
json ReadTable(const std::string& name) {
    std::ifstream in(kData / "Configs" / (name + ".json"), std::ios::binary);
    if (!in) throw std::runtime_error("missing table " + name);
    return json::parse(in);
}

// Amounts are stored as text, which keeps values too large for a JSON integer exact. A missing
// column or a cell that is not a string throws.
BigInteger Big(const json& row, const char* column) { return BigInteger::Parse(row.at(column).get<std::string>()); }
int Int(const json& row, const char* column) { return std::stoi(row.at(column).get<std::string>()); }

/// Lines logged at warning or error level while a capture ran.
std::vector<std::string> Problems(const engine::LogCapture& capture) {
    std::vector<std::string> out;
    for (const auto& e : capture.Entries())
        if (e.level == engine::LogLevel::Warning || e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\n") == std::string::npos; }

class ShippedTablesTest : public ::testing::Test {
protected:
    // GameDataUtils and PlayerPrefs are static, so tables or settings from an earlier test would
    // otherwise show through and could let a test pass without its own load.
    void SetUp() override {
        GameDataUtils::ResetToInitialValues();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetRoot(kData);
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        GameDataUtils::ResetToInitialValues();
    }
    DBManager db_;
};

// ---- Loading through the game's loaders ----

TEST_F(ShippedTablesTest, EveryTableLoadsWithoutAnErrorLine) {
    // Pairs a table with a member function pointer, so one loop can run loaders that share a
    // signature and name the table in a failure.
    struct Loader {
        const char* table;
        bool (DBManager::*load)();
    };
    const Loader loaders[] = {
        {"BigIntergaeIndex", &DBManager::LoadBigIntIndex},
        {"StatisticsData", &DBManager::loadStatisticsData},
        {"BottomButtonJson", &DBManager::LoadBottomButtonJson},
        {"PlaneIncreaseInfo", &DBManager::LoadContentAirlineJson},
        {"PlaneItemProfit", &DBManager::LoadContentPlaneItemProfitJson},
        {"UserLevelUpJson", &DBManager::LoadTopUserLevelUpJson},
        {"MapAndStationData", &DBManager::LoadMapAndStationCostData},
        {"PlaneItemProfitMulti", &DBManager::LoadProfitMultiData},
        {"resetProfitPower", &DBManager::LoadInvestTimeEarnData},
    };
    for (const auto& loader : loaders) {
        engine::LogCapture capture;
        EXPECT_TRUE((db_.*loader.load)()) << loader.table << ": " << db_.loadError();
        // Comparing with an empty list, rather than testing empty(), makes gtest print the
        // offending lines.
        EXPECT_EQ(Problems(capture), std::vector<std::string>{}) << loader.table;
    }
    for (const auto& code : kLanguageCodes) {
        engine::LogCapture capture;
        // The loader takes no argument and works for CurrentLanguage, so this has to be set before
        // the call.
        GameDataUtils::CurrentLanguage = code;
        EXPECT_TRUE(db_.LoadlanguageInfor()) << code << ": " << db_.loadError();
        EXPECT_EQ(Problems(capture), std::vector<std::string>{}) << code;
    }
}

TEST_F(ShippedTablesTest, EveryTextKeyReadsANonEmptyTextInEveryLanguage) {
    for (const auto& code : kLanguageCodes) {
        GameDataUtils::CurrentLanguage = code;
        ASSERT_TRUE(db_.LoadlanguageInfor()) << db_.loadError();
        // Opened after the load, so only lines logged by the lookups count here.
        engine::LogCapture capture;
        for (const auto& key : kTextKeys)
            EXPECT_FALSE(Blank(GameDataUtils::GetUnitLanguageStr(key))) << code << " / " << key;
        EXPECT_EQ(Problems(capture), std::vector<std::string>{}) << code;
    }
}

// The whole loading run, with the path tool's line tables beside these.
TEST_F(ShippedTablesTest, TheFullLoadingRunSucceedsWithoutAnErrorLine) {
    engine::LogCapture capture;
    // The three stages run in order and && stops at the first that fails, so loadError() is read
    // right after that stage.
    ASSERT_TRUE(db_.StartLoading() && db_.StartLoading_Cut1() && db_.StartLoading_Cut2()) << db_.loadError();
    EXPECT_EQ(Problems(capture), std::vector<std::string>{});
    // Every Airline level of every city has its line-opening row (the city controller reads row L - 1).
    std::map<std::string, std::vector<int>> levels;
    // Levels are gathered in table order, so the comparison below fails on a gap, a repeat or a
    // swapped pair: 1, 3, 2 is not 1, 2, 3.
    for (const auto& row : *GameDataUtils::_deblockPlaneOriginTrailData) levels[row.Map].push_back(row.StationLv);
    for (const auto& city : kCities) {
        std::vector<int> expected;
        for (int lv = 1; lv <= GameDataUtils::maxBottomAirlineButtonLevel; ++lv) expected.push_back(lv);
        EXPECT_EQ(levels[city], expected) << city;
    }
}

// ---- Format: what the loaders read ----

TEST_F(ShippedTablesTest, ArrayTablesHoldJsonTextsAndTheUnlockTableJsonIntegers) {
    // A bare number would be valid JSON but does not convert to a string, so Big and Int above
    // would throw on it. MapAndStationData is the exception, checked below for real integers.
    for (const char* name : {"BigIntergaeIndex", "StatisticsData", "BottomButtonJson", "PlaneIncreaseInfo",
                             "PlaneItemProfit", "UserLevelUpJson", "PlaneItemProfitMulti", "resetProfitPower"}) {
        const json table = ReadTable(name);
        ASSERT_TRUE(table.is_array()) << name;
        ASSERT_FALSE(table.empty()) << name;
        for (const auto& row : table)
            for (const auto& [column, value] : row.items())
                EXPECT_TRUE(value.is_string()) << name << " column " << column << ": " << value.dump();
    }
    for (const auto& row : ReadTable("MapAndStationData")) {
        EXPECT_TRUE(row.at("Map").is_string());
        for (const char* column : {"MapUnlock_Lv", "Station2Unlcok_Lv", "Station3Unlcok_Lv"})
            EXPECT_TRUE(row.at(column).is_number_integer()) << column;
    }
    const json language = ReadTable("Language");
    ASSERT_TRUE(language.is_object());
    ASSERT_TRUE(language.at("unti").is_array());
}

// ---- Cities ----

TEST_F(ShippedTablesTest, CitiesComeInOrderMap0ToMap6InEveryPerCityTable) {
    ASSERT_TRUE(db_.LoadBottomButtonJson());
    EXPECT_EQ(*GameDataUtils::_cityNameDataList, kCities);
    EXPECT_EQ(kCities.back(), GameDataUtils::maxCityName);

    std::vector<std::string> profitCities;
    for (const auto& row : ReadTable("PlaneItemProfit")) profitCities.push_back(row.at("Map"));
    EXPECT_EQ(profitCities, kCities) << "base profits are looked up by city position";

    std::vector<std::string> unlockCities;
    for (const auto& row : ReadTable("MapAndStationData")) unlockCities.push_back(row.at("Map"));
    EXPECT_EQ(unlockCities, kCities);

    std::vector<std::string> planeCities;
    for (const auto& row : ReadTable("PlaneIncreaseInfo"))
        if (planeCities.empty() || planeCities.back() != row.at("Map")) planeCities.push_back(row.at("Map"));
    EXPECT_EQ(planeCities, kCities) << "each city's plane rows stand together, in city order";
}

// ---- Bottom bar ----

TEST_F(ShippedTablesTest, BottomBarHasLevelsOneTo21PerCityWithRisingCosts) {
    std::map<std::string, std::vector<json>> byCity;
    for (const auto& row : ReadTable("BottomButtonJson")) byCity[row.at("Map")].push_back(row);
    for (const auto& city : kCities) {
        const auto& rows = byCity[city];
        ASSERT_EQ(rows.size(), 21u) << city;
        for (int i = 0; i < 21; ++i) EXPECT_EQ(Int(rows[i], "Lv"), i + 1) << city;
        // The price of reaching level L stands in row L; the game reads Profit and Speed up to 20,
        // Airline up to 21. Level 1 is where every city starts.
        struct Track {
            const char* column;
            int maxLevel;
        };
        for (const Track track : {Track{"Cost_Price", 20}, Track{"Cost_Speed", 20}, Track{"Cost_Airport", 21}}) {
            // Zero here also makes the first comparison below demand a positive price for level 2.
            EXPECT_EQ(Big(rows[0], track.column), 0) << city << " " << track.column;
            // Level lv sits at index lv - 1: for level 2, rows[1] must cost more than rows[0].
            for (int lv = 2; lv <= track.maxLevel; ++lv) {
                EXPECT_GT(Big(rows[lv - 1], track.column), Big(rows[lv - 2], track.column))
                    << city << " " << track.column << " level " << lv;
            }
            // Tracks that end at 20 still have a row 21, which holds the end marker -1; the loop
            // above stops short of it, as -1 would break the rise.
            if (track.maxLevel == 20) EXPECT_EQ(Big(rows[20], track.column), -1) << city << " " << track.column;
        }
    }
}

TEST_F(ShippedTablesTest, TheGuidesFirstAirlineStepIsAffordableAtItsMoneyPrompt) {
    // The new-player guide points at the Airline button once the player holds its prompt, 5000 at
    // a money scale of one; the tables count every amount a hundredfold, so 500000 here.
    const BigInteger prompt = 500000;
    for (const auto& row : ReadTable("BottomButtonJson"))
        if (row.at("Map") == "Map0" && Int(row, "Lv") == 2) {
            EXPECT_LE(Big(row, "Cost_Airport"), prompt);
            return;
        }
    FAIL() << "no Map0 level-2 row";
}

// ---- Money a player reads ----

// The short money form counts in thousands, so an amount under 1000 reads "0K". Every earning, price
// and bonus the player sees must read at least "1K"; 0 (level 1) and -1 (the track's end) are
// markers, never shown as money.
TEST_F(ShippedTablesTest, EveryEarningPriceAndBonusReadsAtLeastOneThousand) {
    // The short money form takes its unit names from this table, so it has to be loaded before
    // getUnitOnePointString is called.
    ASSERT_TRUE(db_.LoadBigIntIndex());
    struct Columns {
        const char* table;
        std::vector<const char*> columns;
    };
    const Columns money[] = {
        {"BottomButtonJson", {"Cost_Price", "Cost_Speed", "Cost_Airport"}},
        {"PlaneIncreaseInfo", {"Cost_Plane1", "Cost_Plane2", "Cost_Plane3"}},
        {"PlaneItemProfit", {"Price_Plane1", "Price_Plane2", "Price_Plane3"}},
        {"UserLevelUpJson", {"Bonus"}},
    };
    for (const auto& [table, columns] : money) {
        int amounts = 0;
        for (const auto& row : ReadTable(table))
            for (const char* column : columns) {
                const BigInteger amount = Big(row, column);
                if (amount == 0 || amount == -1) continue;
                ++amounts;
                EXPECT_GE(amount, 1000) << table << " " << column << " " << row.dump();
                // Checks the shown text as well as the number: a leading 0 catches both 0K and a
                // fraction such as 0.9K.
                EXPECT_NE(GameDataUtils::getUnitOnePointString(amount, 0).front(), '0')
                    << table << " " << column << " " << row.dump();
            }
        // Without this count, a table holding nothing but markers would pass with no amount
        // checked.
        EXPECT_GT(amounts, 0) << table;
    }
}

// ---- Planes ----

TEST_F(ShippedTablesTest, NinePlanePriceRowsPerCityTowerByTowerRisingWithEveryPurchase) {
    std::map<std::string, std::vector<json>> byCity;
    for (const auto& row : ReadTable("PlaneIncreaseInfo")) byCity[row.at("Map")].push_back(row);
    const char* columns[3] = {"Cost_Plane1", "Cost_Plane2", "Cost_Plane3"};
    for (const auto& city : kCities) {
        const auto& rows = byCity[city];
        ASSERT_EQ(rows.size(), 9u) << city;
        for (int tower = 0; tower < 3; ++tower) {
            // Row 3 x tower + n prices a plane type bought n times; types open one after another,
            // so the purchase order is type 0 x3, type 1 x3, type 2 x3.
            BigInteger previous = 0;
            for (int type = 0; type < 3; ++type)
                for (int n = 0; n < 3; ++n) {
                    const json& row = rows[3 * tower + n];
                    EXPECT_EQ(Int(row, "StationID"), tower) << city << " row " << 3 * tower + n;
                    // For tower 1, type 2, n 0 this is rows[3] in Cost_Plane3, and it has to
                    // exceed rows[5] in Cost_Plane2, the last purchase of type 1.
                    const BigInteger price = Big(row, columns[type]);
                    EXPECT_GT(price, previous) << city << " tower " << tower << " type " << type << " n " << n;
                    previous = price;
                    // The running price starts again at 0 for each tower, so towers are compared
                    // cell by cell instead: rows[3] against rows[0] in the same column. The first
                    // plane of a new tower may cost less than the last one of the tower before.
                    if (tower > 0)
                        EXPECT_GT(price, Big(rows[3 * (tower - 1) + n], columns[type]))
                            << city << ": a later tower's plane costs more";
                }
        }
    }
}

TEST_F(ShippedTablesTest, BaseProfitsRiseTowerByTowerAndCityByCity) {
    ASSERT_TRUE(db_.LoadContentPlaneItemProfitJson());
    // Declared outside both loops so that it carries over from city to city: Map1's first profit
    // has to exceed Map0's last.
    BigInteger previous = 0;
    for (const auto& row : *GameDataUtils::_planeItemProfitOriginData)
        for (const auto& profit : *row.Price_Plane) {
            EXPECT_GT(profit, previous) << row.Map;
            previous = profit;
        }
}

TEST_F(ShippedTablesTest, ProfitMultipliersCoverEveryProfitLevelAndShowWhatTheyPay) {
    ASSERT_TRUE(db_.LoadProfitMultiData());
    const auto& rows = *GameDataUtils::profitMultiList;
    // One row per level the button can reach; a short or overlong list stops the test before the
    // loop.
    ASSERT_EQ(static_cast<int>(rows.size()), GameDataUtils::maxBottomProfitButtonLevel);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].PowerSee, rows[i].PowerData) << "the figure over the tower is what is credited";
        EXPECT_EQ(rows[i].PowerSee, rows[i].PowerDataMap0) << "the figure over the tower is what is credited";
        if (i == 0) EXPECT_EQ(rows[i].PowerData, 1) << "Profit level 1 earns the base profit";
        else EXPECT_GT(rows[i].PowerData, rows[i - 1].PowerData) << "level " << i + 1;
    }
}

// ---- Levels and unlocks ----

TEST_F(ShippedTablesTest, LevelRowsRunFromOneWithRisingRequirementsAndABonus) {
    ASSERT_TRUE(db_.LoadTopUserLevelUpJson());
    const auto& rows = *GameDataUtils::_userLevelUpOriginData;
    ASSERT_GT(rows.size(), 100u) << "the climb goes on past level 100";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Lv, static_cast<int>(i) + 1);
        if (i == 0) continue;  // level 1 is where the player starts; its row is never read
        EXPECT_GT(rows[i].Bonus, 0) << "level " << rows[i].Lv;
        EXPECT_LT(rows[i].Bonus, rows[i].Exp) << "level " << rows[i].Lv;
        if (i > 1) EXPECT_GT(rows[i].Exp, rows[i - 1].Exp) << "level " << rows[i].Lv;
        else EXPECT_GT(rows[i].Exp, 0);
    }
}

TEST_F(ShippedTablesTest, CitiesAndTowersOpenInOrderAtReachableLevels) {
    ASSERT_TRUE(db_.LoadMapAndStationCostData());
    ASSERT_TRUE(db_.LoadTopUserLevelUpJson());
    // The row count stands for the highest level, which holds because the rows are numbered from 1
    // without gaps.
    const int maxLevel = static_cast<int>(GameDataUtils::_userLevelUpOriginData->size());
    const auto& unlocks = *GameDataUtils::_mapAbdStationOriginData;
    ASSERT_EQ(unlocks.size(), kCities.size());
    EXPECT_LE(unlocks.at("Map0").MapUnlock_Lv, 1) << "the first city is open from the start";
    // Carried across cities: a city may open at the level of the previous city's third tower, but
    // not below it. If Map0's third tower opened at 9, Map1 could open at 9 but not at 8.
    int previous = 0;
    for (const auto& city : kCities) {
        const auto& u = unlocks.at(city);
        for (int level : {u.MapUnlock_Lv, u.Station2Unlcok_Lv, u.Station3Unlcok_Lv}) {
            EXPECT_GE(level, previous) << city;
            EXPECT_LT(level, maxLevel) << city << ": level " << level << " must be reachable";
            previous = level;
        }
        // The loop allows equal levels; within a city the steps have to be strict.
        EXPECT_LT(u.MapUnlock_Lv, u.Station2Unlcok_Lv) << city;
        EXPECT_LT(u.Station2Unlcok_Lv, u.Station3Unlcok_Lv) << city;
    }
}

// ---- Investment ----

TEST_F(ShippedTablesTest, InvestmentStepsRiseAndStartWithoutAGain) {
    ASSERT_TRUE(db_.LoadInvestTimeEarnData());
    const auto& rows = *GameDataUtils::_investTimeLifeEarnDataList;
    ASSERT_GE(rows.size(), 3u);
    // The panel offers the multiplier of the row after the first threshold not yet reached, so the
    // first two rows hold 100 %: a player with small lifetime earnings is offered no gain.
    EXPECT_EQ(rows[0].ResetIncomePower, 100.0f);
    EXPECT_EQ(rows[1].ResetIncomePower, 100.0f);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Thresholds have to differ, since a step is found by the first one not yet reached;
        // multipliers may repeat, as the first two rows do.
        EXPECT_GT(rows[i].lifeTimeEarning, rows[i - 1].lifeTimeEarning) << "row " << i;
        EXPECT_GE(rows[i].ResetIncomePower, rows[i - 1].ResetIncomePower) << "row " << i;
        // The multiplier is applied as a big integer of power x 10000 (a float product).
        EXPECT_TRUE(std::isfinite(rows[i].ResetIncomePower * 10000.0f)) << "row " << i;
    }
    // With exactly three rows, back() is rows[2] itself, so this passes only if a later row pays
    // more.
    EXPECT_GT(rows.back().ResetIncomePower, rows[2].ResetIncomePower);
}

namespace {

/// What the investment panel offers for these lifetime earnings: the multiplier of the row after
/// the first threshold not yet reached, or nothing past the last row (0).
float Offer(const std::vector<InvestTimelifeEarnData>& rows, const BigInteger& lifetime) {
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].lifeTimeEarning > lifetime) return k + 1 < rows.size() ? rows[k + 1].ResetIncomePower : 0.0f;
    return 0.0f;
}

}  // namespace

TEST_F(ShippedTablesTest, InvestmentKeepsDoublingForABoundedGrowthOfLifetimeEarnings) {
    ASSERT_TRUE(db_.LoadInvestTimeEarnData());
    const auto& rows = *GameDataUtils::_investTimeLifeEarnDataList;
    // From one run through all seven cities (10^41) to far past what months of resets earn, three
    // times the lifetime earnings always offer at least twice the multiplier: a player who has
    // bought everything still has a reset worth taking, a little later each time.
    for (int e = 41; e <= 70; ++e) {
        for (int lead : {1, 2, 5}) {
            const BigInteger lifetime = BigInteger(lead) * BigInteger::Pow10(static_cast<unsigned>(e));
            const float now = Offer(rows, lifetime);
            EXPECT_GT(now, 0.0f) << lead << "e" << e << " is past the last row";
            EXPECT_GE(Offer(rows, lifetime * 3), 2.0f * now) << lead << "e" << e;
        }
    }
}

TEST_F(ShippedTablesTest, TheLastLevelLiesBeyondWhatTheInvestmentRowsLetAPlayerEarn) {
    ASSERT_TRUE(db_.LoadInvestTimeEarnData());
    ASSERT_TRUE(db_.LoadTopUserLevelUpJson());
    // A run's experience is at most its earnings, which are at most the lifetime earnings: while the
    // investment table still offers a step, the player cannot have climbed every level row.
    BigInteger allLevels;
    for (const auto& row : *GameDataUtils::_userLevelUpOriginData) allLevels += row.Exp;
    EXPECT_GT(allLevels, GameDataUtils::_investTimeLifeEarnDataList->back().lifeTimeEarning);
}

// ---- Money units ----

TEST_F(ShippedTablesTest, UnitListNamesAtLeastThirtyPowersOfAThousand) {
    ASSERT_TRUE(db_.LoadBigIntIndex());
    const auto& units = *GameDataUtils::companyUnitLst;
    ASSERT_GE(units.size(), 30u);
    EXPECT_EQ(std::vector<std::string>(units.begin(), units.begin() + 4),
              (std::vector<std::string>{"K", "M", "B", "T"}));
    EXPECT_EQ(std::set<std::string>(units.begin(), units.end()).size(), units.size()) << "units are unique";
    for (const auto& unit : units) EXPECT_FALSE(Blank(unit));

    engine::LogCapture capture;
    // Unit i stands for 10 to the power 3 x (i + 1), as K at index 0 is a thousand: 15 / 3 - 1 =
    // 4.
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(BigInteger::Pow10(15)), "1" + units[4]);
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(BigInteger::Pow10(93)), "1" + units[30]);
    EXPECT_FALSE(capture.Contains("out range max unit"));
}

// ---- Analytics ----

TEST_F(ShippedTablesTest, EveryAnalyticsKeyIsDefinedOnceWithAValidEventId) {
    engine::LogCapture capture;
    ASSERT_TRUE(db_.loadStatisticsData());
    EXPECT_EQ(Problems(capture), std::vector<std::string>{});
    const auto& table = *GameDataUtils::StatisticsDatas;
    for (const auto& key : kAnalyticsKeys) {
        auto it = table.find(key);
        ASSERT_NE(it, table.end()) << key;
        const std::string& id = it->second.KeyValue;
        // Event ids are parts joined by ':' (the game may append ":2"): letters, digits and a few marks.
        int parts = 1;
        // Length of the part being read, reset at ':'. For a:b it is 1 at the colon and 1 at the
        // end; a::b fails at the second colon.
        std::size_t partLength = 0;
        for (char ch : id) {
            if (ch == ':') {
                EXPECT_GT(partLength, 0u) << key;
                ++parts;
                partLength = 0;
            } else {
                // The cast is needed because isalnum is undefined for negative values, which a
                // plain char can hold for bytes above 127.
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.')
                    << key << ": " << id;
                ++partLength;
            }
        }
        // The last part has no colon after it, so it is checked here; this also fails an empty id
        // or one ending in ':'.
        EXPECT_GT(partLength, 0u) << key;
        EXPECT_LE(parts, 4) << key << ": room for the game's argument";
        EXPECT_TRUE(it->second.keyType.has_value()) << key;
    }
    std::set<std::string> ids;
    for (const auto& [key, data] : table) ids.insert(data.KeyValue);
    EXPECT_EQ(ids.size(), table.size()) << "two keys would report as one event";
}

// ---- Language table ----

TEST_F(ShippedTablesTest, LanguageRowsHoldEveryKeyOnceWithAllNineLanguages) {
    // The copy is needed: at() returns a reference into the temporary document, which would be
    // gone by the time the loop ran over it.
    const json rows = ReadTable("Language").at("unti");
    std::set<std::string> ids;
    for (const auto& row : rows) {
        const std::string id = row.at("ID");
        // insert reports false in second when the id is already there, so the set finds repeats
        // and later serves the key check.
        EXPECT_TRUE(ids.insert(id).second) << "repeated key " << id;
        // The extra one is the ID column. With the contains checks below, this rules out unknown
        // columns as well as missing ones.
        EXPECT_EQ(row.size(), kLanguageCodes.size() + 1) << id;
        for (const auto& code : kLanguageCodes) {
            ASSERT_TRUE(row.contains(code)) << id << " lacks " << code;
            ASSERT_TRUE(row.at(code).is_string()) << id << " " << code;
            EXPECT_FALSE(Blank(row.at(code).get<std::string>())) << id << " " << code;
        }
    }
    for (const auto& key : kTextKeys) EXPECT_TRUE(ids.count(key)) << key;
}

}  // namespace
