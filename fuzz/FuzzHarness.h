// What every fuzz target shares: a quiet log, an in-memory preference store, a scratch folder as
// the resource root, and the abort that reports a broken property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzing {

/// Once per process: silences the console log and makes the scratch folder the resource root.
void Setup();
/// The scratch folder (removed when the process ends).
const std::filesystem::path& Scratch();
/// Writes `text` to `relative` below the scratch folder (folders made as needed), replacing the file.
void WriteResource(const std::string& relative, const std::string& text);
std::string Text(const std::uint8_t* data, std::size_t size);
/// Reports a property the input broke and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& why);

}  // namespace fuzzing
