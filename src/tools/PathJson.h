// The path files in the engine serialiser's form: public fields in declaration order, a 2D point as
// {"x":..,"y":..}, lists as arrays, no white space. Readers map members by name and leave absent
// or mistyped members at their defaults, like the engine's object mapping.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "state/PathVec2.h"
#include "tools/TotalPlanePath.h"
#include "tools/TotalStationPosition.h"

namespace PathJson {

/// The float as the double closest to its shortest decimal form, so JSON shows 0.2 and not
/// 0.20000000298023224; negative zero becomes zero.
double FloatValue(float value);
nlohmann::ordered_json Point(engine::Vector2 p);
/// Reads {"x":..,"y":..}; missing or non-numeric members read as 0.
engine::Vector2 ReadPoint(const nlohmann::json& j);

std::string Serialize(const TotalPlanePath& value);
std::string Serialize(const PathVec2& value);
std::string Serialize(const TotalStationPosition& value);

/// None when the text is not a JSON object.
std::optional<TotalPlanePath> ParseTotalPlanePath(std::string_view text);
std::optional<PathVec2> ParsePathVec2(std::string_view text);
std::optional<TotalStationPosition> ParseTotalStationPosition(std::string_view text);

/// A point as the log shows it: "(x.xx, y.yy)".
std::string FormatPoint(engine::Vector2 p);

}  // namespace PathJson
