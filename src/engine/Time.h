// Frame time as the game reads it: delta times, the fixed step, the frame counter, the time scale.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Inside FixedUpdate the loop reports the fixed step as the delta time, like the engine does.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    /// Called by the frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float savedDelta_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
};

}  // namespace engine
