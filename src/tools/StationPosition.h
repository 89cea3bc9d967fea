// One tower-station position of a city as the tower-position file stores it.
#pragma once

#include "engine/Math.h"

struct StationPosition {
    engine::Vector2 path;
};
