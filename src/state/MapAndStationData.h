// User levels at which a city and its second and third towers can be opened.
#pragma once

#include <cstdint>
#include <string>

struct MapAndStationData {
    std::string Map;                      ///< city name
    std::int32_t MapUnlock_Lv = 0;        ///< level to open the city
    std::int32_t Station2Unlcok_Lv = 0;   ///< level to open its second tower
    std::int32_t Station3Unlcok_Lv = 0;   ///< level to open its third tower
};
