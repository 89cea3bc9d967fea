// One step of a walker of the world (a plane, the super plane, the monster, a missile flight)
// towards a point, and whether that step reached it.
#pragma once

#include <optional>

#include "engine/Math.h"
#include "state/SharedList.h"

/// Where a step along a line ends.
struct PathStep {
    engine::Vector2 position;  ///< the walker's place after the step
    engine::Vector2 target;    ///< the point of the line it walks to
    bool reached = false;      ///< the step ended within the arrival distance of the point
};

/// Whether `at` is within the arrival distance (0.1) of `target`.
bool ArrivesAt(engine::Vector2 at, engine::Vector2 target);

/// A step of at most `step` from `from` towards point `index` of `path`; none when `index` is not a
/// point of the path.
std::optional<PathStep> StepAlongPath(const SharedList<engine::Vector2>& path, int index, engine::Vector2 from, float step);
