// A timed boost (Double, Speed or Special): time left, time granted and its multiplier.
#pragma once

#include <cstdint>
#include <string>

struct BuffData {
    std::string currentCity;          ///< city the boost belongs to; empty for the global records
    std::int32_t buffRemainTime = 0;  ///< seconds left; 0 = not running
    std::int32_t buffTotalTime = 0;   ///< seconds the boost was granted for
    std::int32_t buffMutil = 0;       ///< multiplier while running
};
