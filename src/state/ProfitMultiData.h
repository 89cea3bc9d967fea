// Profit multipliers of one Profit upgrade level (row index = level - 1).
#pragma once

#include <cstdint>

struct ProfitMultiData {
    std::int32_t level = 0;
    std::int32_t PowerSee = 0;       ///< for the shown per-arrival figure
    std::int32_t PowerData = 0;      ///< for earnings in every city but the first
    std::int32_t PowerDataMap0 = 0;  ///< for earnings in the first city (and every offline estimate)
};
