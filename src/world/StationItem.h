// The component of a pooled tower-station object: which tower of its city the station belongs to.
#pragma once

#include "engine/Component.h"

class StationItem : public engine::Component {
    ENGINE_COMPONENT("StationItem")
public:
    int platformID = 0;  ///< tower 0, 1 or 2 (Airline level / 7)
};
