// A drawing material: a name the game looks up, a tint, and whether it draws in greyscale.
#pragma once

#include <map>
#include <string>

#include "engine/Math.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::White();
    bool grey = false;       ///< draws the texture as greyscale (the grey shaders)
    bool additive = false;   ///< additive blending (glows, trails)
    std::map<std::string, float> floats{};     ///< named shader parameters
    std::map<std::string, Vector3> vectors{};  ///< named shader parameters
};

}  // namespace engine
