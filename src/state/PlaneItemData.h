// What a flying plane carries: its earning per arrival, speed and where it belongs.
#pragma once

#include "state/BigInteger.h"

#include <cstdint>
#include <string>

struct PlaneItemData {
    BigInteger currentProfit;             ///< money per arrival before multipliers
    float currentSpeed = 0.0f;            ///< speed along the line
    std::string currentCity;              ///< city name
    std::int32_t currentCityId = 0;       ///< city position
    std::int32_t currentPlaneType = 0;    ///< plane type 0, 1 or 2
    std::int32_t currentStationID = 0;    ///< tower the plane belongs to
};
