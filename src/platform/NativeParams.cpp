// Bounded reading of the native parameters and the one way their numbers are read.
#include "platform/NativeParams.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>

// One pass with a counter: {"a":[1,"]"]} gives 2, since the bracket inside the text is skipped.
int NativeParams::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (char c : text) {
        if (inText) {
            // A backslash makes the next character inert, so an escaped quote does not end the
            // text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            ++depth;
            if (depth > deepest) deepest = depth;
            // Stops at limit + 1, which is all Parse needs to refuse the text.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> NativeParams::Parse(std::string_view text, std::string& problem) {
    if (text.size() > kMaxBytes) {
        problem = "the parameters are larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    // Checked before parsing, so no deeply nested value is ever built.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        problem = "the parameters nest deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Only where it broke: the parser's own message quotes the text around it.
        problem = "[json.exception.parse_error] the parameters do not parse (byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // Reached by a number such as 1e999, which is valid JSON but overflows a double. The
        // parse_error handler stands first because this base type would catch it too.
        problem = "[json.exception.out_of_range] the parameters hold a number past any float";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        problem = "the parameters are no JSON object";
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> NativeParams::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The one byte past the limit lets Parse tell an oversized file from one of exactly kMaxBytes.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early; gcount is what really arrived, and the rest of the
    // buffer is cut off.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::optional<std::int64_t> NativeParams::WholeNumber(const nlohmann::json& value) {
    // Unsigned values come first because is_number_integer is true for them as well, and reading
    // one above the int64 maximum as signed would wrap.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    // from_chars skips no blanks and stops at the first character it cannot use, so " 1" fails at
    // once and "1x" leaves res.ptr short of end.
    if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return v;
}

std::optional<double> NativeParams::Number(const nlohmann::json& value) {
    double v = 0.0;
    if (value.is_number()) {
        v = value.get<double>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        const auto res = std::from_chars(text.data(), end, v);
        if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // from_chars also accepts the texts "inf" and "nan"; they are turned away here.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
