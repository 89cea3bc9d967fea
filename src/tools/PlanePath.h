// One curve point of a flight line as the editing file stores it.
#pragma once

#include "engine/Math.h"

struct PlanePath {
    engine::Vector2 path;
};
