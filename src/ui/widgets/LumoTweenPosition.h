// Moves its own object's local position between two points: the same tween as
// LumoTweenLocalPosition (the local position, despite the name), under its own component name.
#pragma once

#include "ui/widgets/LumoTweenLocalPosition.h"

class LumoTweenPosition : public LumoTweenLocalPosition {
    ENGINE_COMPONENT("LumoTweenPosition")
};
