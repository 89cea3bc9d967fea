// A ray in world space: where it starts and the unit direction it runs along.
#pragma once

#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
