// Minimal attribute scan of the <svg> element; enough for the art we ship.
#include "engine/SvgSize.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::optional<std::string> Attribute(std::string_view tag, std::string_view attr) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict, a false positive) on "literal" + string.
    std::string key(1, ' ');
    key.append(attr).append("=\"");
    std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    at += key.size();
    std::size_t end = tag.find('"', at);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(tag.substr(at, end - at));
}

}  // namespace

std::optional<Vector2> SvgSize(std::string_view svg) {
    std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    std::size_t end = svg.find('>', start);
    std::string_view tag = svg.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    auto w = Attribute(tag, "width");
    auto h = Attribute(tag, "height");
    if (w && h) {
        // strtof stops at the first character that is not part of the number, so "120px" reads as
        // 120; text without a number gives 0 and falls through to the viewBox.
        float fw = std::strtof(w->c_str(), nullptr), fh = std::strtof(h->c_str(), nullptr);
        if (fw > 0 && fh > 0) return Vector2{fw, fh};
    }
    if (auto vb = Attribute(tag, "viewBox")) {
        char* p = vb->data();
        // Each call moves p past the number it read. The first two skip the origin, so "0 0 64 32"
        // gives 64 by 32.
        std::strtof(p, &p);
        std::strtof(p, &p);
        float fw = std::strtof(p, &p);
        float fh = std::strtof(p, &p);
        if (fw > 0 && fh > 0) return Vector2{fw, fh};
    }
    return std::nullopt;
}

}  // namespace engine
