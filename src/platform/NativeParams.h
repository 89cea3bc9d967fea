// The native layer's configuration parameters: how their text is taken (bounded in size and
// nesting, so a hostile or runaway source can neither exhaust memory nor the stack) and how their
// numbers are read, the same way by every reader (a flag is a whole number; a number may come as
// a JSON number or as a text spelling one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class NativeParams {
public:
    /// Far above any real parameters (the shipped ones are under 1 KB).
    static constexpr std::size_t kMaxBytes = 1u << 20;
    /// Arrays and objects inside one another; the shipped parameters nest two deep.
    static constexpr int kMaxDepth = 32;

    /// The text as a JSON object; none (with `problem` saying why, never quoting the text, which may
    /// hold a secret key) when it is too large, nested too deep, does not parse or is no object.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem);
    /// Reads at most kMaxBytes + 1 bytes of `path` (a device or a pipe is never read to its end);
    /// none when it cannot be opened.
    static std::optional<std::string> ReadFile(const std::string& path);
    /// How deep arrays and objects nest in a JSON text (texts inside it skipped), counted without
    /// recursion; stops counting once past `limit`.
    static int NestingDepth(std::string_view text, int limit);

    /// A whole number: a JSON integer or a text that is exactly a decimal integer ("1", "-3"), both
    /// within 64 bits; none for anything else (1.5, "1x", " 1", 18446744073709551617, true).
    static std::optional<std::int64_t> WholeNumber(const nlohmann::json& value);
    /// A finite number: a JSON number or a text that is exactly a decimal number ("1.5").
    static std::optional<double> Number(const nlohmann::json& value);
};
