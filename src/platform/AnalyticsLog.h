// The desktop's analytics record: one JSON line per event in analytics.jsonl in the player's data
// folder, stamped with the game clock's time. Both analytics clients write through it. Like the log,
// the record is bounded: past its size it moves to "analytics.jsonl.1" and starts anew.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    /// The record's size at which it is cut (some 250 game hours of events).
    static inline std::size_t maxBytes = 4u << 20;

    /// Appends {"time", "client", "event", ...fields} as one line; a write failure is logged once
    /// and the game goes on.
    static void Write(const char* client, const char* event, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    /// The file the lines go to.
    static std::string FilePath();
    /// Universal time of the game clock as "yyyy-MM-ddTHH:mm:ss.fffZ".
    static std::string Timestamp();
};
