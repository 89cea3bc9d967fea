// The one holder of all shared game state (player progress, loaded tables, working copies, tunables)
// plus the big-number helpers and money texts that read it. Static members only; main thread only.
#pragma once

#include "engine/Math.h"
#include "state/BigInteger.h"
#include "state/BuffData.h"
#include "state/DeblockPlaneTrailData.h"
#include "state/GameCityData.h"
#include "state/GameOriginData.h"
#include "state/InvestTimelifeEarnData.h"
#include "state/LanguageInfor.h"
#include "state/MapAndStationData.h"
#include "state/MonsterPath.h"
#include "state/PathVec2.h"
#include "state/PlaneIncreaseOriginData.h"
#include "state/PlaneItemProfitData.h"
#include "state/PlayerStatistics.h"
#include "state/ProfitMultiData.h"
#include "state/SharedList.h"
#include "state/StationPositionData.h"
#include "state/StatisticsData.h"
#include "state/UserCurrentData.h"
#include "state/UserLevelUpData.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class GameDataUtils {
public:
    GameDataUtils() = delete;

    // ---- State. The tables (null until their DBManager loader runs) keep the tables' row order. ----

    /// Seconds between the saved leave time and now at the last offline check, never negative.
    static inline std::int64_t timeD_value = 0;
    /// Language code of the texts.
    static inline std::string CurrentLanguage = "EN";
    /// Texts of the current language (no dictionary until a language is loaded).
    static inline LanguageInfor _languageInfor{};
    /// The rating panel is open.
    static inline bool isInUIEvaluatePanel = false;
    /// The player has rated the game; saved.
    static inline bool isEvaluate = false;
    /// How often the rating panel has been shown; saved.
    static inline std::int32_t evaluatePlaneShowCount = 0;
    /// Set at load time when no saved progress existed.
    static inline bool isFirstRegister = false;
    /// The player's first day of play is after the main screen's date threshold.
    static inline bool isNewRegisterByBirthData = false;
    /// Money unit suffixes: entry k stands for 1000^(k + 1). Filled by the unit table loader.
    static inline SharedList<std::string> companyUnitLst = MakeSharedList<std::string>();
    /// Analytics event definitions by KeyName.
    static inline SharedDict<std::string, StatisticsData> StatisticsDatas =
        MakeSharedDict<std::string, StatisticsData>();
    /// Page opened by the rating panel; replaced by the native layer's address before the panel opens.
    static inline std::string _EvaluateUrl = "https://play.google.com/store/apps/details?id=com.airport.tycoon";
    /// Page opened by the cross-promotion panel.
    static inline std::string _GameEndUrl = "https://play.google.com/store/apps/dev?id=airport.tycoon.games";
    /// The player record (all zero until the save loader fills it).
    static inline UserCurrentData _userData{};
    /// The lifetime statistics (zero until their loader runs); saved under "PlayerStats".
    static inline PlayerStatistics _playerStats{};
    /// All cities in city order; null until the save loader runs.
    static inline SharedList<GameCityData> _gameCityDataList;
    /// Bottom-bar upgrade costs (table).
    static inline SharedList<GameOriginData> _gameBottomOriginCityDataList;
    /// Plane prices (table).
    static inline SharedList<PlaneIncreaseOriginData> _planeIncreaseOriginData;
    /// Base profit per tower; entry i belongs to the city at position i (table).
    static inline SharedList<PlaneItemProfitData> _planeItemProfitOriginData;
    /// Level-up rows (table).
    static inline SharedList<UserLevelUpData> _userLevelUpOriginData;
    /// City names in order of first appearance in the bottom-button table: the city order everywhere (table).
    static inline SharedList<std::string> _cityNameDataList;
    /// City name, then line key, to flight line (table).
    static inline SharedDict<std::string, SharedDict<std::string, PathVec2>> _planePathVec2;
    /// Unlock levels by city name (table).
    static inline SharedDict<std::string, MapAndStationData> _mapAbdStationOriginData;
    /// Lines opened per Airline level (table).
    static inline SharedList<DeblockPlaneTrailData> _deblockPlaneOriginTrailData;
    /// Tower positions by position-file name (table).
    static inline SharedDict<std::string, StationPositionData> _stationPositionDic;
    /// Monster routes by city name (table).
    static inline SharedDict<std::string, SharedList<MonsterPath>> _monsterPositionDic;
    /// Profit multipliers; row n - 1 belongs to Profit level n (table).
    static inline SharedList<ProfitMultiData> profitMultiList;
    /// Investment reset steps (table).
    static inline SharedList<InvestTimelifeEarnData> _investTimeLifeEarnDataList;
    /// Working copy of the current city; written back into the city list by DBManager::UpdateMineData.
    static inline GameCityData _currentGameCityData{};
    /// Level-up row of the next level (the row after the one whose Lv is the current user level).
    static inline UserLevelUpData _currentLevelUpData{};
    /// Plane-price rows of the current city; null until a city is chosen.
    static inline SharedList<PlaneIncreaseOriginData> _currentplaneIncreaseData;
    /// Line-opening rows of the current city; null until a city is chosen.
    static inline SharedList<DeblockPlaneTrailData> _currentDeblockAirlineData;
    /// Arrival cash sounds played since the last city switch (they are capped).
    static inline std::int32_t soundCount = 0;
    /// Volume of the arrival cash sound.
    static inline float cashSoundVolumn = 0.6f;
    static inline std::int32_t maxBottomProfitButtonLevel = 20;
    static inline std::int32_t maxBottomSpeedButtonLevel = 20;
    /// Highest Airline level: 21, one more than the other two tracks.
    static inline std::int32_t maxBottomAirlineButtonLevel = 21;
    /// City at which the main screen reports a finished game.
    static inline std::string maxCityName = "Map6";
    /// Tower slots per city, and plane types per tower.
    static inline std::int32_t maxStationCount = 3;
    /// Type keys of the object pools, by index.
    static inline std::array<std::string, 9> poolManagerType = {
        "PlaneItem", "StationItem", "PlaneTrail", "StationMoneyText", "SuperPlane",
        "MoneyEffect", "MoneySpecialEffect", "MonsterItem", "MissileItem"};
    /// Spacing of sampled path points in world units.
    static inline float pathRate = 0.2f;
    static inline engine::Vector2 stationScale{0.7f, 0.7f};
    /// Scale of the money text over a tower.
    static inline engine::Vector2 stationMoneyScale{0.15f, 0.15f};
    static inline engine::Vector2 superPlaneScale{0.7f, 0.7f};
    static inline engine::Vector2 planeScale{1.0f, 1.0f};
    /// Trail life under the Speed boost.
    static inline float trailMaxTime = 0.3f;
    /// Base trail life in seconds.
    static inline float trailBaseTime = 2.0f;
    /// Base trail life in the third city.
    static inline float trailBaseTimeInThreeCity = 2.5f;
    /// Speed of a new plane.
    static inline float planeBaseSpeed = 0.01f;
    /// Plane speed while the Speed boost runs.
    static inline float planePlusSpeed = 0.1f;
    /// Plane speed while the Special boost runs.
    static inline float planePlusSpeedForSpecial = 0.12f;
    /// The main screen is on top and the map takes touches.
    static inline bool isInUIMain = true;
    /// Saved Double boost.
    static inline BuffData doubleBuff_All{};
    /// Double grants given in the current Double run; saved.
    static inline std::int32_t doubleBuffPlusCount = 0;
    /// Saved Speed boost.
    static inline BuffData speedBuff_All{};
    /// Saved Special boost.
    static inline BuffData specialBuff_All{};
    /// Seconds after a Double run ends before its video is offered again (so that videos cannot
    /// keep the profit doubled for good).
    static constexpr std::int32_t kDoubleVideoPause = 1200;
    /// Seconds after a Speed or Carnival run ends before the next of these offers can be shown.
    static constexpr std::int32_t kOfferVideoPause = 900;
    /// Seconds left before the Double panel offers its video again (while no Double runs); saved
    /// with the boosts.
    static inline std::int32_t doubleVideoPause = 0;
    /// Seconds left before the Speed or Carnival offer comes again; saved with the boosts.
    static inline std::int32_t offerVideoPause = 0;
    /// Divisor of the 1000-scaled product.
    static inline BigInteger intshift = 1000;
    /// Divisor of the million-scaled product.
    static inline BigInteger intshift_W = 1000000;

    /// Scratch texts of the money formatters; they mean nothing between calls.
    static inline std::string str;
    static inline std::string tmpStr;

    // ---- Operations ----

    /// (a x b) / 1000, truncated toward zero: MultiplyBigInteger(143, x) is 14.3 % of x.
    static BigInteger MultiplyBigInteger(const BigInteger& _integer0, const BigInteger& _integer1);
    /// (a x b) / 1000000, truncated toward zero: applies a percent multiplier kept x 10000.
    static BigInteger MultiplyBigInteger_W(const BigInteger& _integer0, const BigInteger& _integer1);
    /// num1 / num2 as a float, both first scaled down together by 10^6 while either exceeds 10^12.
    /// A zero divisor gives 0 (an empty bar) rather than infinity or NaN.
    static float DivideBigInteger(const BigInteger& num1, const BigInteger& num2);

    /// Short money text with one unit suffix, truncated, never rounded ("1.234" + unit of millions).
    /// remainderCount limits the digits after the point when a suffix above thousands is shown.
    static std::string getUnitOnePointString(const BigInteger& bigNum, std::int32_t remainderCount = 0);
    /// Grouped money text in thousands ("1,234,567"), with at most needUnitNum groups: longer figures
    /// drop their last groups and take the matching unit suffix. isTest has no effect.
    static std::string getUnitSpaceString(const BigInteger& bigNum, std::int32_t needUnitNum, bool isTest = false);
    /// The grouped text as the screen shows it: a figure without a suffix counts in thousands, so the
    /// unit of thousands follows it ("3,127,018K"), and it reads like the short form and the prices.
    static std::string GroupedMoneyText(const BigInteger& bigNum, std::int32_t needUnitNum);

    /// Text of `key` in the current language; a missing key (or no texts loaded) logs an error and
    /// gives the key itself, so the screen shows what is missing.
    static std::string GetUnitLanguageStr(std::string_view key);
    /// The text of `key` with its "{0}" replaced by `value` (a text without one gets nothing added).
    static std::string GetUnitLanguageFormat(std::string_view key, std::string_view value);
    /// A time span in the current language, its two largest units: "2 d 3 h", "1 h 05 min", "4 min 10 s", "12 s".
    static std::string GetDurationStr(std::int64_t seconds);

    /// Puts every field back to the value it has when the process starts (fresh lists, no tables
    /// loaded, no player record), as if a new process state were being loaded. Used by tests and by
    /// flows that rebuild the state from scratch.
    static void ResetToInitialValues();
};
