// Hex colour texts. Channels round to the nearest byte, halves to even.
#include "ui/widgets/HexColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "engine/Log.h"

namespace {

int ToByte(float channel) {
    // Out-of-range channels (over-bright colours) would not fit two digits: clamp them.
    if (std::isnan(channel)) return 0;
    float v = std::nearbyint(channel * 255.0f);
    return static_cast<int>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

std::string HexColor::ColorToHex(engine::Color color) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                  ToByte(color.a));
    return buf;
}

bool HexColor::IsHexColor(const std::string& strInput) {
    static const std::regex pattern(regStr);
    return std::regex_match(strInput, pattern);
}

engine::Color HexColor::HexToColor(const std::string& hex) {
    if (!IsHexColor(hex)) {
        engine::Log::Error("填写的颜色格式错误   " + hex);
        return engine::Color::White();
    }
    auto byte = [&](std::size_t i) { return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f; };
    return {byte(0), byte(2), byte(4), byte(6)};
}
