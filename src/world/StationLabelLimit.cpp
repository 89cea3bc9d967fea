// The per-station count of rising money labels.
#include "world/StationLabelLimit.h"

#include <algorithm>
#include <cmath>

// Rounding to cells of kStationSize gives nearby points one integer key: x 0.98 and 1.02 both
// become 10.
bool StationLabelLimit::TryStart(engine::Vector2 where, double now) {
    const std::pair<int, int> key{static_cast<int>(std::lround(where.x / kStationSize)),
                                  static_cast<int>(std::lround(where.y / kStationSize))};
    std::vector<double>& live = started_[key];
    // With starts at 0 and 0.5, a request at 0.8 fails on the count, and one at 1.4 passes.
    live.erase(std::remove_if(live.begin(), live.end(), [now](double t) { return now - t >= kLifetime || t > now; }),
               live.end());
    if (static_cast<int>(live.size()) >= kAtOnce) return false;
    if (!live.empty() && now - live.back() < kGap) return false;
    live.push_back(now);
    return true;
}
