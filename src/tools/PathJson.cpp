// Writers and readers of the four path-file kinds.
#include "tools/PathJson.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace PathJson {

using nlohmann::json;
using nlohmann::ordered_json;

// Gets its result by printing the float in its shortest round-trip form and parsing that text as a
// double. For 0.2f the text is "0.2" and the result 0.2, where a plain widening would give
// 0.20000000298023224.
double FloatValue(float value) {
    if (value == 0.0f) return 0.0;  // also folds -0
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // Starts as the plain widened value, which stays in place if from_chars cannot parse the text.
    double out = value;
    std::from_chars(buf, res.ptr, out);
    return out;
}

// Needs ordered_json, which keeps insertion order; the default json type would sort the keys. A
// non-finite coordinate is dumped as null, and ReadFloat then reads it back as 0.
ordered_json Point(engine::Vector2 p) {
    ordered_json j = ordered_json::object();
    j["x"] = FloatValue(p.x);
    j["y"] = FloatValue(p.y);
    return j;
}

namespace {

// Accepts integers as well as fractions, so both 3 and 3.0 read as 3.0f.
float ReadFloat(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0.0f;
    return static_cast<float>(it->get<double>());
}

std::string ReadString(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// The pointer refers into j, so the parsed document must outlive it. The parse functions hold that
// document in a local until they return.
const json* Array(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return nullptr;
    return &*it;
}

std::optional<json> ParseObject(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, so
    // bad syntax and a non-object root such as [1] both end as nullopt.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

}  // namespace

engine::Vector2 ReadPoint(const json& j) {
    if (!j.is_object()) return {};
    return {ReadFloat(j, "x"), ReadFloat(j, "y")};
}

std::string Serialize(const TotalPlanePath& value) {
    ordered_json j = ordered_json::object();
    j["paths"] = ordered_json::array();
    // Each curve point is wrapped in its own object, giving [{"path":{"x":1.0,"y":2.0}}], while
    // stationList below holds bare points.
    for (const PlanePath& p : value.paths) j["paths"].push_back(ordered_json{{"path", Point(p.path)}});
    j["partId"] = value.partId;
    j["stationList"] = ordered_json::array();
    for (engine::Vector2 p : value.stationList) j["stationList"].push_back(Point(p));
    return j.dump();
}

std::string Serialize(const PathVec2& value) {
    ordered_json j = ordered_json::object();
    j["path"] = ordered_json::array();
    // Both lists are shared pointers that may be null; a null list is written as [] so the key is
    // present either way.
    if (value.path)
        for (engine::Vector2 p : *value.path) j["path"].push_back(Point(p));
    j["CurrentCity"] = value.CurrentCity;
    j["AirlineIndex"] = value.AirlineIndex;
    j["stationList"] = ordered_json::array();
    if (value.stationList)
        for (std::int32_t i : *value.stationList) j["stationList"].push_back(i);
    return j.dump();
}

std::string Serialize(const TotalStationPosition& value) {
    ordered_json j = ordered_json::object();
    j["paths"] = ordered_json::array();
    for (const StationPosition& p : value.paths) j["paths"].push_back(ordered_json{{"path", Point(p.path)}});
    return j.dump();
}

std::optional<TotalPlanePath> ParseTotalPlanePath(std::string_view text) {
    auto j = ParseObject(text);
    if (!j) return std::nullopt;
    TotalPlanePath out;
    if (const json* a = Array(*j, "paths"))
        for (const json& e : *a) out.paths.push_back(PlanePath{e.is_object() && e.contains("path") ? ReadPoint(e["path"])
                                                                                                    : engine::Vector2{}});
    out.partId = ReadString(*j, "partId");
    if (const json* a = Array(*j, "stationList"))
        for (const json& e : *a) out.stationList.push_back(ReadPoint(e));
    return out;
}

std::optional<PathVec2> ParsePathVec2(std::string_view text) {
    auto j = ParseObject(text);
    if (!j) return std::nullopt;
    PathVec2 out;
    // Both lists are created before reading, so they are non-null even when the text lacks the
    // keys.
    out.path = MakeSharedList<engine::Vector2>();
    out.stationList = MakeSharedList<std::int32_t>();
    if (const json* a = Array(*j, "path"))
        for (const json& e : *a) out.path->push_back(ReadPoint(e));
    out.CurrentCity = ReadString(*j, "CurrentCity");
    out.AirlineIndex = ReadString(*j, "AirlineIndex");
    if (const json* a = Array(*j, "stationList"))
        for (const json& e : *a) out.stationList->push_back(e.is_number_integer() ? e.get<std::int32_t>() : 0);
    return out;
}

std::optional<TotalStationPosition> ParseTotalStationPosition(std::string_view text) {
    auto j = ParseObject(text);
    if (!j) return std::nullopt;
    TotalStationPosition out;
    if (const json* a = Array(*j, "paths"))
        for (const json& e : *a)
            out.paths.push_back(StationPosition{e.is_object() && e.contains("path") ? ReadPoint(e["path"])
                                                                                    : engine::Vector2{}});
    return out;
}

std::string FormatPoint(engine::Vector2 p) {
    char buf[64];
    // Rounds to two decimals, so (1.234, -5) shows as (1.23, -5.00). snprintf cuts off text too
    // long for the buffer and still terminates it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace PathJson
