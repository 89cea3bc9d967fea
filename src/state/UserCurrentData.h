// The player's record: money, level, experience and the long-lived progress flags.
#pragma once

#include "state/BigInteger.h"

#include <cstdint>

struct UserCurrentData {
    BigInteger currentMoney;               ///< money in hand
    std::int32_t currentUserLevel = 0;     ///< user level, from 1 once loaded
    BigInteger currentExp;                 ///< experience collected towards the next level
    bool isNewPlayerGuide = false;         ///< the new-player guide is still to run
    std::int32_t guideIndex = 0;           ///< step of the new-player guide reached
    bool isFirstMonster = false;           ///< the first monster event has not happened yet
    BigInteger timeLifeEarnMoney;          ///< everything earned since the last investment reset
    float resetProfitMutil = 0.0f;         ///< permanent profit multiplier in percent (100 = x1); 100 once loaded
    std::int32_t resetTimes = 0;           ///< investment resets taken
    bool isAlreadShowInvest = false;       ///< the investment button has appeared at least once
};
