// How many money labels one station shows at a time: late in a game many planes pass a station
// within a second, and their labels, all rising from the same point, would read as a blur. The
// money itself is paid by the planes whether or not its label shows.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/Math.h"

class StationLabelLimit {
public:
    static constexpr int kAtOnce = 2;         ///< labels rising at one station at a time
    static constexpr double kGap = 0.4;       ///< seconds between two labels of a station (0.12 of rise apart)
    static constexpr double kLifetime = 1.3;  ///< a label's rise and fade
    static constexpr float kStationSize = 0.1f;  ///< points closer than this are the same station

    /// Whether a label may start at `where` at time `now` (seconds); a label that may is counted
    /// until its lifetime is over.
    bool TryStart(engine::Vector2 where, double now);

private:
    std::map<std::pair<int, int>, std::vector<double>> started_;  ///< start times of the live labels by station
};
