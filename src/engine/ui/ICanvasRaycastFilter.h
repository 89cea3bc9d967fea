// A component that decides, point by point, whether its object's graphic catches the pointer:
// false lets the touch fall through to what lies below.
#pragma once

#include "engine/Math.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    /// `sp` in screen pixels, origin bottom-left.
    virtual bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) = 0;
};

}  // namespace engine
