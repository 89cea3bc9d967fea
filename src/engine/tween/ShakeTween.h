// A shake of a position: a run of random offsets, each roughly opposite the last, that shrink as it
// fades out and end at no offset. The offsets are added to the position (not set), so the shaken
// object may move by other means meanwhile and overlapping shakes do not drift it.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class ShakeTween : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 strength{1.0f, 1.0f, 0.0f};
    int vibrato = 10;          ///< offsets per second
    float randomness = 90.0f;  ///< degrees of random turn away from the opposite of the last offset
    bool snapping = false;     ///< offsets in whole units
    bool fadeOut = true;

    /// The offset at linear progress `raw` (zero at both ends).
    Vector3 OffsetAt(float raw) const;
    const std::vector<Vector3>& waypoints() const { return waypoints_; }

protected:
    void Startup() override;
    void Apply(float raw, float eased) override;

private:
    std::vector<Vector3> waypoints_;  ///< offsets, first and last zero
    Vector3 applied_{};               ///< offset currently added to the position
};

}  // namespace engine
