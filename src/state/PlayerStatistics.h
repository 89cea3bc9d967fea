// The player's lifetime statistics shown by the statistics panel: counters that only grow, through
// investment resets too, kept under their own key in the preference store.
#pragma once

#include <cstdint>
#include <string>

#include "state/BigInteger.h"

struct PlayerStatistics {
    std::int64_t timePlayed = 0;      ///< seconds the game ran
    BigInteger lifetimeEarnings;      ///< all money ever earned (arrivals, rewards, monster hits)
    BigInteger bestIncome;            ///< the best income per second measured
    std::int32_t planesBought = 0;    ///< plane purchases in the tower panels
    std::int32_t levelsReached = 0;   ///< level-ups taken
    std::int32_t investmentsMade = 0; ///< investment resets taken
    std::int32_t videosWatched = 0;   ///< rewarded videos watched to their reward
    std::int32_t monstersShotDown = 0;
    std::int32_t superPlanesCaught = 0;
    std::string startDate;            ///< the day the game was started, "yyyy-MM-dd"
};
