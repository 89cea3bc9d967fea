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

    /// Seconds from the epoch, taken in the device's time zone, to a local date and time given as
    /// local seconds (universal seconds plus the zone offset).
    static int64_t ConvertDateTimeInt(int64_t localSeconds, int64_t utcOffsetSeconds) { return localSeconds - utcOffsetSeconds; }
};
