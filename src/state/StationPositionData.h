// Tower positions of one city.
#pragma once

#include "engine/Math.h"
#include "state/SharedList.h"

struct StationPositionData {
    SharedList<engine::Vector3> stationPositionList;  ///< one position per tower, in tower order; null until loaded
};
