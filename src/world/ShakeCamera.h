// A one-call shake of the main camera.
#pragma once

#include "engine/Component.h"

namespace CommonWorkFlow {

class ShakeCamera : public engine::Component {
    ENGINE_COMPONENT("ShakeCamera")
public:
    int shakeLevel = 3;          ///< unused, kept with the component's settings
    float setShakeTime = 0.2f;   ///< unused
    float shakeFps = 45.0f;      ///< unused
    float shakeDelta = 0.005f;   ///< unused

    /// Shakes the main camera's position for 0.2 s; `ID` is ignored.
    void shake(int ID);
};

}  // namespace CommonWorkFlow
