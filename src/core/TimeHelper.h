// Logic ticks per second and the seconds-to-ticks conversion of the scheduler.
#pragma once

#include <cmath>
#include <cstdint>

class TimeHelper {
public:
    /// Logic ticks per second, and the frame rate the game asks of the engine.
    static inline int32_t GameIndex = 60;

    /// Smallest tick count not below GameIndex x duration.
    static int32_t TotalCaculateLogicFrameCount(float duration) {
        return static_cast<int32_t>(std::ceil(static_cast<float>(GameIndex) * duration));
    }
};
