// Flight lines that open at one Airline level of a city, per tower.
#pragma once

#include "state/SharedList.h"

#include <cstdint>
#include <string>

struct DeblockPlaneTrailData {
    std::string Map;             ///< city name
    std::int32_t StationLv = 0;  ///< Airline level at which the lines open
    /// 3 lists (towers 0, 1, 2) of line keys; the outer and inner lists are shared. Null until loaded.
    SharedList<SharedList<std::string>> LineList;
};
