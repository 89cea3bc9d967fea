// Base profit per arrival of a plane of each tower of one city.
#pragma once

#include "state/BigInteger.h"
#include "state/SharedList.h"

#include <string>

struct PlaneItemProfitData {
    std::string Map;                     ///< city name
    SharedList<BigInteger> Price_Plane;  ///< 3 base profits, towers 0, 1, 2; null until loaded
};
