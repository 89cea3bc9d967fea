// City names and line keys become parts of file paths; only plain names are accepted, so nothing
// written or read can land outside the target folders.
#pragma once

#include <string>
#include <string_view>

namespace PathNames {

inline constexpr std::size_t kMaxLength = 64;

/// Why `name` cannot be part of a file name, or empty when it can: it must be 1 to 64 characters,
/// each a letter, a digit, '-' or '_' (so no separator, no "." or "..", no control character).
std::string WhyUnsafe(std::string_view name);
inline bool IsSafe(std::string_view name) { return WhyUnsafe(name).empty(); }
/// The name in double quotes for a message, with control characters, quotes and backslashes as \xNN.
std::string Quote(std::string_view name);

}  // namespace PathNames
