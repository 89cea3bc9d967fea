// What the walking monster carries: its reward, speed, city and hit points.
#pragma once

#include "state/BigInteger.h"

#include <cstdint>
#include <string>

struct MonsterItemData {
    BigInteger currentProfit;        ///< reward for shooting it down
    float currentSpeed = 0.0f;
    std::string currentCity;         ///< city name
    std::int32_t currentCityId = 0;  ///< city position
    std::int32_t currentHp = 0;      ///< hit points left
};
