// One monster route: the points it walks through.
#pragma once

#include "engine/Math.h"
#include "state/SharedList.h"

struct MonsterPath {
    SharedList<engine::Vector2> path;  ///< route points in walking order; null until loaded
};
