// What the next step of each bottom-bar track does, as its button says it below the price, worked
// out from the same tables and formulas the planes use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/GameCityData.h"

class NextStepText {
public:
    /// The factor the next Profit step puts on every arrival's earnings (new multiplier over the
    /// current one, to two decimals, "1.33", "2"); none at the last level.
    static std::optional<std::string> ProfitFactor(const GameCityData& city);
    /// The planes' speed after the next Speed step in percent of a new plane's; none at the last level.
    static std::optional<int> SpeedShare(const GameCityData& city);
    /// What the next Airline step builds.
    enum class Build { None, Line, Station, Tower };
    static Build StationsStep(const GameCityData& city);

    /// The localised lines ("Next: ×1.33 profit"); empty where the track is at its end.
    static std::string Profit(const GameCityData& city);
    static std::string Speed(const GameCityData& city);
    static std::string Stations(const GameCityData& city);

    /// num / den to two decimals, rounded, without trailing zeros ("1.33", "1.2", "2").
    static std::string Factor(std::int64_t num, std::int64_t den);
    /// The flight lines open at Airline level `level` of a city.
    static int LinesAt(const std::string& city, int level);
};
