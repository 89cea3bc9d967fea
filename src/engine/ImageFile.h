// Checking that bytes read from a file are a picture the drawing layer can decode, before the game
// shows it (a downloaded icon, say).
#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

/// The pixel size of the picture in `bytes` (PNG, JPEG, SVG and the other formats the sprites load
/// from); none when they are no picture.
std::optional<Vector2> DecodedImageSize(const std::string& bytes);

}  // namespace engine
