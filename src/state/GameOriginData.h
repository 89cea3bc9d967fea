// Bottom-bar costs of one city at one level: the Profit, Speed and Airline upgrades.
#pragma once

#include "state/BigInteger.h"

#include <cstdint>
#include <string>

struct GameOriginData {
    std::string Map;          ///< city name
    std::int32_t Lv = 0;      ///< upgrade level the costs apply at
    BigInteger Cost_Price;    ///< cost of the Profit upgrade
    BigInteger Cost_Speed;    ///< cost of the Speed upgrade
    BigInteger Cost_Airline;  ///< cost of the Airline upgrade (column "Cost_Airport")
};
