// A sprite asset: a named image file (SVG or PNG) with its size in pixels and world units.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

struct Sprite {
    std::string name;          ///< file name without extension, the name the game asks for
    std::string file;          ///< full path of the image file
    Vector2 pixelSize{100.0f, 100.0f};
    float pixelsPerUnit = 100.0f;

    Vector2 worldSize() const { return pixelSize / pixelsPerUnit; }
};

}  // namespace engine
