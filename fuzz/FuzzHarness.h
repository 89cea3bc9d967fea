// What every fuzz target shares: a quiet log, an in-memory preference store, a scratch folder as
// the resource root, and the abort that reports a broken property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

/// How one saved document of the player's progress is loaded, written and checked.
struct SavedDocument {
    const char* key;                                              ///< its preference key
    void (*load)();                                               ///< the loader under test
    std::string (*build)();                                       ///< the text a save writes
    std::vector<std::string> (*problems)(const nlohmann::json&);  ///< the import check
};

/// Stores the input under the document's key and loads it: nothing may crash, and what a save then
/// writes must load back as the same text, undamaged, and pass the import check.
void CheckSaveRoundTrip(const SavedDocument& document, const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
