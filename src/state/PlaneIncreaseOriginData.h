// Plane prices at one tower of a city; the rows of a tower, in table order, price successive purchases.
#pragma once

#include "state/BigInteger.h"
#include "state/SharedList.h"

#include <cstdint>
#include <string>

struct PlaneIncreaseOriginData {
    std::string Map;             ///< city name
    std::int32_t Lv = 0;
    std::int32_t StationID = 0;  ///< tower 0, 1 or 2
    SharedList<BigInteger> Cost_Planes;  ///< 3 prices, plane types 0, 1, 2; null until loaded
};
