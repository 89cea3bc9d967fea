// The plain-name rule for names that become file names.
#include "tools/PathNames.h"

#include <cstdio>

namespace PathNames {

namespace {
bool Plain(char c) {
    // Compares ASCII ranges directly, so the result does not depend on the locale and the bytes of
    // a multi-byte UTF-8 character are refused.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
}  // namespace

std::string WhyUnsafe(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > kMaxLength) return "the name is longer than " + std::to_string(kMaxLength) + " characters";
    // Separators and dots would fail Plain too; testing them first gives the more telling message,
    // so "a/b.c" is reported for its separator.
    if (name.find_first_of("/\\") != std::string_view::npos) return "the name contains a path separator";
    if (name.find('.') != std::string_view::npos) return "the name contains '.' (no \".\" or \"..\" parts)";
    for (char c : name)
        if (!Plain(c)) return "the name contains a character other than letters, digits, '-' and '_'";
    return {};
}

std::string Quote(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and count as control
        // characters. They pass through unchanged, and a newline becomes \x0A.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace PathNames
