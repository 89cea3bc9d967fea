// The tower-position file of a city: one position per station, in Airline-level order.
#pragma once

#include <vector>

#include "tools/StationPosition.h"

struct TotalStationPosition {
    std::vector<StationPosition> paths;
};
