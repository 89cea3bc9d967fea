// Reading, writing and checking design sources.
#include "tools/DesignSource.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "state/GameDataUtils.h"
#include "tools/PathJson.h"
#include "tools/PathNames.h"

using engine::Vector2;
using nlohmann::json;

namespace Design {
namespace {

// Turns the JSON text of one city into a DesignSource and back, builds editable curves from it and
// checks it against the game's limits. Parse judges only the shape of the text: its nested readers
// throw a ParseError at the first fault, and Parse turns that into its error text. Validate judges
// the meaning of a parsed source and gathers all its findings in a list. BuildCurve and
// CurveFromPoints convert between the design form of a curve and its point list, and Validate
// samples the built curve to test the station points.
struct ParseError {
    std::string text;
};

// Throwing lets the readers below nest without passing error results up. ParseError has no
// standard base class, so Parse has to catch it by its own type.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ParseError{where + ": " + what}; }

// An unknown member has to be an error, because a misspelt optional one would otherwise vanish:
// with "closd": true, Flag would find no "closed" and the curve would be read as open.
void OnlyMembers(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) Fail(where, "unknown member \"" + it.key() + "\"");
    }
}

// The reference points into the parsed document, so it may be used only while that document lives.
const json& Member(const json& obj, const std::string& where, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end()) Fail(where, std::string("member \"") + name + "\" is missing");
    return *it;
}

std::string Text(const json& obj, const std::string& where, const char* name) {
    const json& v = Member(obj, where, name);
    if (!v.is_string()) Fail(where, std::string("\"") + name + "\" must be a text");
    return v.get<std::string>();
}

// The test looks at how the number is written: 3 passes, while 3.0 is a floating-point value in
// JSON and is refused.
int Integer(const json& obj, const std::string& where, const char* name) {
    const json& v = Member(obj, where, name);
    if (!v.is_number_integer()) Fail(where, std::string("\"") + name + "\" must be a whole number");
    return v.get<int>();
}

// An absent member counts as false, but a present one must be a real boolean; 0 or "false" is
// refused.
bool Flag(const json& obj, const std::string& where, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end()) return false;
    if (!it->is_boolean()) Fail(where, std::string("\"") + name + "\" must be true or false");
    return it->get<bool>();
}

Vector2 ReadPointStrict(const json& v, const std::string& where) {
    // Two members, of which one is x and one is y, leave no room for a third, so a stray "z" is
    // refused as well.
    if (!v.is_object() || v.size() != 2 || !v.contains("x") || !v.contains("y") || !v["x"].is_number() ||
        !v["y"].is_number())
        Fail(where, "a point must be {\"x\": number, \"y\": number}");
    Vector2 p{static_cast<float>(v["x"].get<double>()), static_cast<float>(v["y"].get<double>())};
    // The test runs on the converted floats, since a number such as 1e39 is finite as a double but
    // beyond the float range.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) Fail(where, "a point must be finite");
    return p;
}

std::vector<Vector2> Points(const json& obj, const std::string& where, const char* name) {
    const json& v = Member(obj, where, name);
    if (!v.is_array()) Fail(where, std::string("\"") + name + "\" must be an array of points");
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(ReadPointStrict(v[i], where + ", " + name + " " + std::to_string(i)));
    return out;
}

DesignCurve ReadCurve(const json& obj, const std::string& where) {
    DesignCurve c;
    c.closed = Flag(obj, where, "closed");
    bool hasAnchors = obj.contains("anchors"), hasPoints = obj.contains("points");
    // The two flags are equal when both lists are given or neither is, and both cases leave the
    // form of the curve undecided.
    if (hasAnchors == hasPoints) Fail(where, "give either \"anchors\" or \"points\"");
    if (hasAnchors) {
        c.anchors = Points(obj, where, "anchors");
    } else {
        c.explicitPoints = true;
        c.points = Points(obj, where, "points");
    }
    return c;
}

// Every element is checked before the reference is returned, so the loops in Parse can look up
// members without testing the element type again.
const json& ArrayOfObjects(const json& doc, const char* name) {
    const json& v = Member(doc, "design source", name);
    if (!v.is_array()) Fail("design source", std::string("\"") + name + "\" must be an array");
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!v[i].is_object()) Fail(std::string(name) + " " + std::to_string(i), "must be a JSON object");
    return v;
}

// ---- writing ----

std::string Num(float v) { return json(PathJson::FloatValue(v)).dump(); }

std::string PointText(Vector2 p) { return "{\"x\": " + Num(p.x) + ", \"y\": " + Num(p.y) + "}"; }

/// Points four to a line, indented.
std::string PointList(const std::vector<Vector2>& pts, const std::string& indent) {
    if (pts.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Points 0, 4, 8 and so on start a new line; the others follow on the same line after a
        // space.
        out += i % 4 == 0 ? "\n" + indent + "  " : " ";
        out += PointText(pts[i]);
        // JSON allows no comma after the last element.
        if (i + 1 < pts.size()) out += ",";
    }
    return out + "\n" + indent + "]";
}

// Writes only the list that explicitPoints selects, because ReadCurve refuses a curve that has
// both. The text ends without comma or newline, so the caller can add what its own layout needs.
std::string CurveMembers(const DesignCurve& c, const std::string& indent) {
    std::string out = indent + "\"closed\": " + (c.closed ? "true" : "false") + ",\n";
    if (c.explicitPoints)
        out += indent + "\"points\": " + PointList(c.points, indent);
    else
        out += indent + "\"anchors\": " + PointList(c.anchors, indent);
    return out;
}

// Keys are compared as text elsewhere, so "1" and "01" both pass and count as two different keys.
bool IsDigits(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Returns an empty string for a usable curve. A closed segment stores its anchor and two controls,
// so two segments make 6 points; an open curve also stores its end anchor, so two segments make 7,
// and 7 % 3 is 1.
std::string CurveProblem(const DesignCurve& c) {
    if (!c.explicitPoints) return c.anchors.size() < 2 ? "needs at least two anchors" : "";
    std::size_t n = c.points.size();
    if (c.closed) return n >= 6 && n % 3 == 0 ? "" : "a closed curve needs 3 points per segment (6 or more)";
    return n >= 4 && n % 3 == 1 ? "" : "an open curve needs 3 points per segment plus one (4 or more)";
}

}  // namespace

std::optional<DesignSource> Parse(std::string_view text, std::string& error) {
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception, so the test below has to come before any use of the document.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the design source is not valid JSON";
        return std::nullopt;
    }
    try {
        if (!doc.is_object()) Fail("design source", "must be a JSON object");
        OnlyMembers(doc, "design source", {"city", "stationPositions", "lines", "monsters"});
        DesignSource src;
        src.city = Text(doc, "design source", "city");
        src.stationPositions = Points(doc, "design source", "stationPositions");
        const json& lines = ArrayOfObjects(doc, "lines");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string where = "lines " + std::to_string(i);
            const json& l = lines[i];
            OnlyMembers(l, where, {"key", "tower", "opensAt", "closed", "anchors", "points", "stations"});
            DesignLine line;
            // Until the key is read, messages name the line by its position; after that they use
            // the key, which a designer can search for in the file.
            line.key = Text(l, where, "key");
            where = "line " + line.key;
            line.tower = Integer(l, where, "tower");
            line.opensAt = Integer(l, where, "opensAt");
            line.curve = ReadCurve(l, where);
            line.stations = Points(l, where, "stations");
            src.lines.push_back(std::move(line));
        }
        const json& monsters = ArrayOfObjects(doc, "monsters");
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            std::string where = "monsters " + std::to_string(i);
            const json& m = monsters[i];
            OnlyMembers(m, where, {"key", "closed", "anchors", "points"});
            DesignMonster route;
            route.key = Text(m, where, "key");
            route.curve = ReadCurve(m, "monster route " + route.key);
            src.monsters.push_back(std::move(route));
        }
        return src;
    } catch (const ParseError& e) {
        // Only the first fault is reported, and the partly filled source is dropped.
        error = e.text;
        return std::nullopt;
    }
}

// Member order and layout are fixed, so equal sources give equal text. Strings go through the JSON
// library for quoting and escaping, while the numbers of levels and towers are written directly.
std::string Write(const DesignSource& s) {
    std::string out = "{\n";
    out += "  \"city\": " + json(s.city).dump() + ",\n";
    out += "  \"stationPositions\": " + PointList(s.stationPositions, "  ") + ",\n";
    out += "  \"lines\": [";
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const DesignLine& l = s.lines[i];
        // The separator goes before each entry except the first, so the last one is not followed
        // by a comma.
        out += i == 0 ? "\n" : ",\n";
        out += "    {\n";
        out += "      \"key\": " + json(l.key).dump() + ", \"tower\": " + std::to_string(l.tower) +
               ", \"opensAt\": " + std::to_string(l.opensAt) + ",\n";
        out += CurveMembers(l.curve, "      ") + ",\n";
        out += "      \"stations\": " + PointList(l.stations, "      ") + "\n";
        out += "    }";
    }
    out += s.lines.empty() ? "],\n" : "\n  ],\n";
    out += "  \"monsters\": [";
    for (std::size_t i = 0; i < s.monsters.size(); ++i) {
        const DesignMonster& m = s.monsters[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\n";
        out += "      \"key\": " + json(m.key).dump() + ",\n";
        out += CurveMembers(m.curve, "      ") + "\n";
        out += "    }";
    }
    out += s.monsters.empty() ? "]\n" : "\n  ]\n";
    return out + "}\n";
}

CurvesPath BuildCurve(const DesignCurve& c) {
    CurvesPath path(Vector2{});
    if (c.explicitPoints) {
        // IsClosed is not called for explicit points: a closed list already holds the two controls
        // leading back to point 0, and closing it again would append two more.
        path.SavePath(c.points);
        return path;
    }
    // Anchors at every third place; closing adds the two controls back to the start, and switching
    // smoothing on then sets every control from the anchors alone.
    std::vector<Vector2> pts;
    // The controls are placeholders copied from the neighbouring anchors. Anchors A, B, C become
    // A, A, B, B, B, C, C: 7 points for two segments, with the anchors at 0, 3 and 6.
    for (std::size_t i = 0; i < c.anchors.size(); ++i) {
        if (i > 0) pts.insert(pts.end(), {c.anchors[i - 1], c.anchors[i]});
        pts.push_back(c.anchors[i]);
    }
    path.SavePath(std::move(pts));
    path.IsClosed(c.closed);
    path.AutoSetControlPoints(true);
    return path;
}

DesignCurve CurveFromPoints(const std::vector<Vector2>& points) {
    DesignCurve c;
    // The point count alone tells the two forms apart: 9 points are three closed segments, 10
    // points are three open ones.
    c.closed = points.size() % 3 == 0;
    for (std::size_t i = 0; i < points.size(); i += 3) c.anchors.push_back(points[i]);
    // The comparison is exact, so a single control moved away from its smoothed place makes the
    // curve keep every point.
    if (BuildCurve(c)._points() == points) return c;
    c.anchors.clear();
    c.explicitPoints = true;
    c.points = points;
    return c;
}

// The search stops at the first match, not the nearest: if point 12 is 0.09 away and point 40 is
// 0, the answer is 12. A distance of exactly 0.1 does not match.
int StationIndex(const std::vector<Vector2>& spaced, Vector2 station) {
    for (std::size_t i = 0; i < spaced.size(); ++i)
        if (Vector2::Distance(spaced[i], station) < 0.1f) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Validate(const DesignSource& s, const std::string& cityFromFileName) {
    std::vector<std::string> errors;
    auto add = [&](const std::string& e) { errors.push_back(e); };

    if (std::string why = PathNames::WhyUnsafe(s.city); !why.empty())
        add("city name " + PathNames::Quote(s.city) + " refused: " + why);
    else if (s.city.find('_') != std::string::npos)
        add("city name " + PathNames::Quote(s.city) + " refused: the game splits file names at \"_\"");
    // File names in one folder are unique, so this rule also keeps two design sources from
    // claiming the same city.
    if (s.city != cityFromFileName)
        add("the file is named after " + PathNames::Quote(cityFromFileName) + " but holds city " + PathNames::Quote(s.city));
    if (static_cast<int>(s.stationPositions.size()) != kAirlineLevels)
        add("stationPositions holds " + std::to_string(s.stationPositions.size()) + " positions; the game places one station per Airline level (" +
            std::to_string(kAirlineLevels) + ")");

    // One set serves all towers, because the tower is not part of a line's file name and equal
    // keys would write the same file.
    std::set<std::string> keys;
    int perTower[kTowers] = {0, 0, 0};
    for (const DesignLine& l : s.lines) {
        std::string where = "line " + PathNames::Quote(l.key);
        if (!IsDigits(l.key)) add(where + " refused: a line key is 1 to 9 decimal digits (it becomes a file name)");
        if (!keys.insert(l.key).second) add(where + ": the key is used twice");
        // The range test comes first, so perTower is indexed only with 0 to 2. Comparing the count
        // for equality with 10 gives one message per tower, even if it has 12 lines.
        if (l.tower < 0 || l.tower >= kTowers) {
            add(where + ": tower must be 0, 1 or 2");
        } else if (++perTower[l.tower] == kLinesPerTower + 1) {
            add("tower " + std::to_string(l.tower) + " has more than " + std::to_string(kLinesPerTower) + " lines");
        }
        if (l.opensAt < 1 || l.opensAt > kAirlineLevels) add(where + ": opensAt must be an Airline level from 1 to 21");
        if (std::string p = CurveProblem(l.curve); !p.empty()) {
            add(where + ": the curve " + p);
            // A curve with a wrong point count must not reach BuildCurve, so its station points
            // are not checked until the curve is corrected.
            continue;
        }
        if (l.stations.empty()) add(where + ": a line needs at least one station point");
        // Snap samples with the same spacing and resolution; if the two differed, points it had
        // moved could be refused here.
        auto spaced = BuildCurve(l.curve).CalculateEvenlySpacedPoints(GameDataUtils::pathRate, 1.0f);
        std::map<int, std::size_t> seen;
        for (std::size_t k = 0; k < l.stations.size(); ++k) {
            std::string at = where + ", station point " + std::to_string(k) + " " + PathJson::FormatPoint(l.stations[k]);
            int index = StationIndex(spaced, l.stations[k]);
            if (index < 0) {
                add(at + " is not within 0.1 of the line's spaced points (run airport-author snap)");
            } else if (index == 0) {
                // Index 0 is refused although it is a match, since a station there would never be
                // reached.
                add(at + " is the line's first point, which a plane starts from and never reaches");
            } else if (auto [it, fresh] = seen.emplace(index, k); !fresh) {
                // emplace keeps the earlier entry, so if station points 1 and 4 both resolve to
                // spaced point 37, the message for 4 names 1.
                add(at + " gives spaced point " + std::to_string(index) + ", as station point " +
                    std::to_string(it->second) + " does");
            }
        }
    }
    // Routes have their own set because their files go into other folders; a line and a route may
    // share a key.
    std::set<std::string> routeKeys;
    for (const DesignMonster& m : s.monsters) {
        std::string where = "monster route " + PathNames::Quote(m.key);
        if (!IsDigits(m.key)) add(where + " refused: a route key is 1 to 9 decimal digits (it becomes a file name)");
        if (!routeKeys.insert(m.key).second) add(where + ": the key is used twice");
        if (std::string p = CurveProblem(m.curve); !p.empty()) add(where + ": the curve " + p);
    }
    return errors;
}

}  // namespace Design
