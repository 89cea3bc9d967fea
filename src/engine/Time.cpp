// Frame time bookkeeping.
#include "engine/Time.h"

namespace engine {

// Advances a scaled and an unscaled clock once per frame, and lends the delta-time slot to the
// fixed step.
void Time::BeginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDelta;
}

void Time::SetInFixedStep(bool inFixed) {
    if (inFixed) {
        // Entering and leaving must alternate: entering twice would save the fixed step as the
        // frame's delta.
        savedDelta_ = deltaTime_;
        deltaTime_ = fixedDeltaTime_;
    } else {
        deltaTime_ = savedDelta_;
    }
}

void Time::Reset() {
    deltaTime_ = savedDelta_ = unscaledDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = 0.0;
    frameCount_ = 0;
    timeScale_ = 1.0f;
}

}  // namespace engine
