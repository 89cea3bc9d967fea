// The arrival test compares squared distances against the least square that reaches 0.1: the same
// answers as comparing the distance, with no square root.
#include "world/PathStep.h"

#include <cstddef>

namespace {

constexpr float kArriveDistance = 0.1f;
const float kArriveSquare = engine::math::SquareReaching(kArriveDistance);

}  // namespace

// Written as "not at least the distance away", as the walkers always asked it: a NaN place arrives.
bool ArrivesAt(engine::Vector2 at, engine::Vector2 target) { return !((at - target).SqrMagnitude() >= kArriveSquare); }

std::optional<PathStep> StepAlongPath(const SharedList<engine::Vector2>& path, int index, engine::Vector2 from, float step) {
    if (!path || index < 0 || index >= static_cast<int>(path->size())) return std::nullopt;
    PathStep s;
    s.target = (*path)[static_cast<std::size_t>(index)];
    s.position = engine::Vector2::MoveTowards(from, s.target, step);
    s.reached = ArrivesAt(s.position, s.target);
    return s;
}
