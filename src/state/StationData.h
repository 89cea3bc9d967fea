// One tower slot of a city: built or not, and how many planes of each type it has bought.
#pragma once

#include "state/SharedList.h"

#include <cstdint>

struct StationData {
    bool isUnLock = false;  ///< the tower is built
    /// One counter per plane type 0, 1, 2 (0 to 3 planes bought). Shared by copies; null until created.
    SharedList<std::int32_t> contentPlaneLevel;
};
