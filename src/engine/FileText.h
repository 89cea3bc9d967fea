// A whole file read into memory, as the data folder, the path tool and the store scan read theirs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The bytes of `file`, unchanged; none when it cannot be opened.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace engine
