// One analytics event definition.
#pragma once

#include <optional>
#include <string>

struct StatisticsData {
    std::string KeyName;                 ///< the key the game passes
    std::string KeyValue;                ///< the event id sent for it
    std::optional<std::string> keyType;  ///< none when the table row has no "Type" column
};
