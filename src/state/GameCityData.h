// Progress of one city: unlock state, the three upgrade levels and its towers.
#pragma once

#include "state/SharedList.h"
#include "state/StationData.h"

#include <cstdint>
#include <string>

struct GameCityData {
    std::string currentCity;               ///< city name ("Map0"...), the key into every per-city table
    std::int32_t currentCityIndex = 0;     ///< position of the city; not saved, set on the working copy
    bool UnLock = false;                   ///< the city is open; cities open in list order
    std::int32_t currentStationLevel = 0;  ///< "Airline" upgrade level (plane count), from 1 once loaded
    std::int32_t currentProfitLevel = 0;   ///< "Profit" upgrade level, from 1 once loaded
    std::int32_t currentSpeedLevel = 0;    ///< "Speed" upgrade level, from 1 once loaded
    /// One entry per tower slot. Shared: a copy of the record works on the same towers. Null until created.
    SharedList<StationData> StationInfoList;
};
