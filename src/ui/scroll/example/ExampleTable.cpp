// Reading the example's data asset.
#include "ui/scroll/example/ExampleTable.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace CommonWorkFlow {

// Reads a JSON text resource into a list of items in file order, skipping rows that have no string
// name.
ExampleTable ExampleTable::Load(std::string_view path) {
    ExampleTable table;
    auto text = engine::Resources::LoadText(path);
    // With exceptions off, malformed text parses to a discarded value, which fails the object test
    // below just as the null document of an unread resource does.
    const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
        engine::Log::Error("example table " + std::string(path) + " is missing or not a list of items");
        return table;
    }
    for (const auto& row : doc["items"])
        if (row.is_object() && row.contains("name") && row["name"].is_string()) table.items.push_back({row["name"].get<std::string>()});
    return table;
}

}  // namespace CommonWorkFlow
