// DBManager folder loaders: the flight lines and monster routes of every city and the tower positions,
// read from the files the path tool writes (one JSON object per file).
#include "state/DBManager.h"

#include "engine/Resources.h"
#include "state/DBManagerReading.h"
#include "state/GameDataUtils.h"

#include <cmath>
#include <utility>
#include <vector>

using dbreading::TableError;
using nlohmann::json;

namespace {

// The two prefixes end in "/" because a city name is appended to them to form the folder, while
// kStationFolder is one folder for the whole table and is used as it stands.
constexpr const char* kLineFolder = "Configs/PlaneRealPathJson/";
constexpr const char* kStationFolder = "Configs/StationPostionJson";
constexpr const char* kMonsterFolder = "Configs/MonsterPositionJson/";
/// Towers stand at this depth, in front of the lines.
constexpr float kStationDepth = 6.0f;
/// Far beyond any city (they span tens of units), near enough that distances stay finite.
constexpr double kMaxCoordinate = 1.0e6;

/// Names one file of a folder in an error text.
std::string FileWhere(const std::string& folder, const std::string& name) {
    // Folders arrive without a closing slash when a city name ends them, so one is added:
    // "Configs/StationPostionJson" and "a" give "file Configs/StationPostionJson/a".
    std::string out = "file " + folder;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + name;
}

// Turns a parse failure into a TableError that names the file, since the library's message alone
// gives only the position in the text. The document is returned by value, and the references
// Member hands out point into it.
json ParseFile(const std::string& where, const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw TableError(where + " is not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw TableError(where + " is " + dbreading::TypeName(doc) + ", not a JSON object");
    return doc;
}

// The result refers into `object` and is valid only while that document lives. `wantArray` picks
// which of the two container kinds is accepted; the other kind fails like a plain value.
const json& Member(const json& object, const std::string& where, const char* name, bool wantArray) {
    auto it = object.find(name);
    if (it == object.end()) throw TableError(where + ": member \"" + name + "\" is missing");
    if (wantArray ? !it->is_array() : !it->is_object())
        throw TableError(where + ": member \"" + name + "\" is " + dbreading::TypeName(*it) + ", not " +
                         (wantArray ? "a JSON array" : "a JSON object"));
    return *it;
}

float Coordinate(const json& point, const std::string& where, const char* axis) {
    auto it = point.find(axis);
    if (it == point.end() || !it->is_number())
        throw TableError(where + ": \"" + axis + "\" is " + (it == point.end() ? std::string("missing") : dbreading::TypeName(*it)) +
                         ", not a JSON number");
    // The range is tested on the double, before narrowing to float. The finite test is needed as
    // well, because a NaN compares false with the limit and would pass it. The limits themselves
    // are accepted: 1000000 passes, 1000000.5 does not.
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
        throw TableError(where + ": \"" + axis + "\" is " + it->dump() + ", outside -1000000 to 1000000");
    return static_cast<float>(v);
}

engine::Vector2 Point(const json& point, const std::string& where) {
    if (!point.is_object()) throw TableError(where + " is " + dbreading::TypeName(point) + ", not a point object");
    // Braced initialisers run left to right, so when both axes are broken the error names x.
    return {Coordinate(point, where, "x"), Coordinate(point, where, "y")};
}

/// The member "path" of a line or route file: its points in order.
SharedList<engine::Vector2> ReadPath(const json& doc, const std::string& where) {
    // An empty array is no error and gives an empty list. In a line file, `stationList` must then
    // be empty too, as no index is below 0.
    const json& arr = Member(doc, where, "path", true);
    auto points = MakeSharedList<engine::Vector2>();
    points->reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i)
        points->push_back(Point(arr[i], where + ", point index " + std::to_string(i)));
    return points;
}

std::string OptionalMemberText(const json& doc, const std::string& where, const char* name) {
    auto text = dbreading::ReadString(doc, name);
    if (!text) throw TableError(where + ": member \"" + name + "\" is not a JSON text");
    return *text;
}

// The points are read first because the station entries are checked against their number. Stations
// keep the file's order and any repeats.
PathVec2 ReadLine(const json& doc, const std::string& where) {
    auto points = ReadPath(doc, where);
    const json& stations = Member(doc, where, "stationList", true);
    auto stationList = MakeSharedList<std::int32_t>();
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const json& v = stations[i];
        // A station index outside the line would send a plane past its last point.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() >= static_cast<std::int64_t>(points->size()))
            throw TableError(where + ": stationList entry " + std::to_string(i) + " (" + v.dump() +
                             ") is not a point index of the line (0 to " + std::to_string(points->size()) + " - 1)");
        stationList->push_back(v.get<std::int32_t>());
    }
    return PathVec2(std::move(points), OptionalMemberText(doc, where, "CurrentCity"),
                    OptionalMemberText(doc, where, "AirlineIndex"), std::move(stationList));
}

/// The line key of a line file name: the second piece when the name is split at every "_".
std::string LineKey(const std::string& name, const std::string& where) {
    // "Line_12_a" has its underscores at 4 and 7, so the key is the 2 characters from 5, "12".
    // With no second underscore, as in "Line_12", the key runs to the end of the name; "Line__a"
    // gives an empty key and is refused.
    auto first = name.find('_');
    if (first == std::string::npos) throw TableError(where + ": the file name has no \"_\" before its line key");
    auto second = name.find('_', first + 1);
    std::string key = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (key.empty()) throw TableError(where + ": the file name has an empty line key");
    return key;
}

}  // namespace

// Goes through the city names, one folder per city, so LoadBottomButtonJson has to succeed first.
// A list that was never loaded is an error, but an empty one installs an empty table.
bool DBManager::RequirePanelItemFlyTrail() {
    const auto& cities = GameDataUtils::_cityNameDataList;
    if (!cities) return Fail(std::string("flight lines not loaded: the city names (Configs/BottomButtonJson) are not loaded"));
    auto all = MakeSharedDict<std::string, SharedDict<std::string, PathVec2>>();
    try {
        for (const std::string& city : *cities) {
            std::string folder = kLineFolder + city;
            auto files = engine::Resources::LoadAllTexts(folder);
            if (files.empty()) continue;  // a city without lines has no entry
            auto lines = MakeSharedDict<std::string, PathVec2>();
            for (const auto& file : files) {
                std::string where = FileWhere(folder, file.name);
                std::string key = LineKey(file.name, where);
                PathVec2 line = ReadLine(ParseFile(where, file.text), where);
                // emplace inserts nothing when the key is taken, so "A_7" and "B_7" in one city's
                // folder stop the load. Different cities may share a key, as each has its own map.
                // The key is copied in, not moved, because the error text still needs it.
                if (!lines->emplace(key, std::move(line)).second)
                    throw TableError(where + ": line key \"" + key + "\" is used by another file of the city");
            }
            all->emplace(city, std::move(lines));
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    GameDataUtils::_planePathVec2 = std::move(all);
    return true;
}

// Needs no city names: the entries are keyed by file name, and an empty folder installs an empty
// table.
bool DBManager::LoadStationPositionData() {
    auto dict = MakeSharedDict<std::string, StationPositionData>();
    try {
        for (const auto& file : engine::Resources::LoadAllTexts(kStationFolder)) {
            std::string where = FileWhere(kStationFolder, file.name);
            // `doc` must stay a named local, because `paths` refers into it throughout the loop.
            json doc = ParseFile(where, file.text);
            const json& paths = Member(doc, where, "paths", true);
            StationPositionData data;
            data.stationPositionList = MakeSharedList<engine::Vector3>();
            for (std::size_t i = 0; i < paths.size(); ++i) {
                std::string at = where + ", tower index " + std::to_string(i);
                // Checked before Member, which would report the member as missing when the entry
                // is not an object at all.
                if (!paths[i].is_object()) throw TableError(at + " is " + dbreading::TypeName(paths[i]) + ", not a JSON object");
                // Here "path" is a single point object, unlike the array of points under the same
                // name in line and route files.
                engine::Vector2 p = Point(Member(paths[i], at, "path", false), at);
                data.stationPositionList->push_back({p.x, p.y, kStationDepth});
            }
            dict->emplace(file.name, std::move(data));
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    GameDataUtils::_stationPositionDic = std::move(dict);
    return true;
}

// Works like RequirePanelItemFlyTrail and has the same need for city names, but routes have no
// key: they form a list in the order LoadAllTexts returns the files, and file names serve only the
// error texts.
bool DBManager::RequireMonsterItemFlyTrail() {
    const auto& cities = GameDataUtils::_cityNameDataList;
    if (!cities) return Fail(std::string("monster routes not loaded: the city names (Configs/BottomButtonJson) are not loaded"));
    auto all = MakeSharedDict<std::string, SharedList<MonsterPath>>();
    try {
        for (const std::string& city : *cities) {
            std::string folder = kMonsterFolder + city;
            auto files = engine::Resources::LoadAllTexts(folder);
            // A city without route files gets no entry, so a lookup by city has to allow for a
            // missing one.
            if (files.empty()) continue;
            auto routes = MakeSharedList<MonsterPath>();
            for (const auto& file : files) {
                std::string where = FileWhere(folder, file.name);
                routes->push_back(MonsterPath{ReadPath(ParseFile(where, file.text), where)});
            }
            all->emplace(city, std::move(routes));
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    GameDataUtils::_monsterPositionDic = std::move(all);
    return true;
}
