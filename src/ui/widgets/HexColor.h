// Colours as eight hexadecimal digits, red, green, blue, alpha ("FF0000FF" is opaque red).
#pragma once

#include <string>

#include "engine/Math.h"

class HexColor {
public:
    static constexpr const char* regStr = "^[0-9A-FA-Fa-f]{8}$";

    static std::string ColorToHex(engine::Color color);
    /// Opaque white, with an error logged, for anything but eight hex digits.
    static engine::Color HexToColor(const std::string& hex);
    static bool IsHexColor(const std::string& strInput);
};
