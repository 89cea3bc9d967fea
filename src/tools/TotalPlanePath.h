// The flight-line editing file: every curve point (anchors and controls), the line key and the
// station points the designer marked.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "tools/PlanePath.h"

struct TotalPlanePath {
    std::vector<PlanePath> paths;                ///< curve points in order: anchor, control, control, anchor, ...
    std::string partId;                          ///< the line key
    std::vector<engine::Vector2> stationList;    ///< station points in flight order
};
