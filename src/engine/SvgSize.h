// Reads the pixel size of an SVG document from its width/height or viewBox attributes.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {

std::optional<Vector2> SvgSize(std::string_view svgText);

}  // namespace engine
