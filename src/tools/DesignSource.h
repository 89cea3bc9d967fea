// The designer's source for one city: the curve of every flight line with its tower, opening level
// and station points, the tower-station positions and the monster routes. airport-author turns it
// into the path files; it is plain JSON so a designer can edit it by hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "tools/CurvesPath.h"

/// A curve as the designer gives it: anchors smoothed automatically, or every point explicitly.
struct DesignCurve {
    bool closed = false;
    bool explicitPoints = false;            ///< `points` holds anchors and controls; otherwise `anchors`
    std::vector<engine::Vector2> anchors;
    std::vector<engine::Vector2> points;
};

struct DesignLine {
    std::string key;      ///< numeric line key, unique in the city
    int tower = 0;        ///< 0, 1 or 2
    int opensAt = 1;      ///< Airline level from which the line is open
    DesignCurve curve;
    std::vector<engine::Vector2> stations;  ///< station points in flight order, on the spaced points
};

struct DesignMonster {
    std::string key;      ///< numeric route key, unique among the city's routes
    DesignCurve curve;
};

struct DesignSource {
    std::string city;
    std::vector<engine::Vector2> stationPositions;  ///< one per Airline level: 0-6 tower 0, 7-13 tower 1, 14-20 tower 2
    std::vector<DesignLine> lines;
    std::vector<DesignMonster> monsters;
};

namespace Design {

inline constexpr int kTowers = 3;
inline constexpr int kLinesPerTower = 9;   ///< deblock columns per tower
inline constexpr int kAirlineLevels = 21;

/// Reads a design source; on failure `error` says what and where.
std::optional<DesignSource> Parse(std::string_view text, std::string& error);
/// The canonical text of a design source (what `recover` and `snap` write).
std::string Write(const DesignSource& source);

/// The editable curve the tool saves for a design curve.
CurvesPath BuildCurve(const DesignCurve& curve);
/// The design form of an edited curve: anchors when smoothing them gives back exactly these
/// points, otherwise every point.
DesignCurve CurveFromPoints(const std::vector<engine::Vector2>& points);

/// Everything that would make the files unusable or unsafe; empty when the source is fine.
/// `cityFromFileName` is the city the file is named after.
std::vector<std::string> Validate(const DesignSource& source, const std::string& cityFromFileName);

/// Index of the spaced point a station point resolves to by the game's rule (first one closer
/// than 0.1), or -1.
int StationIndex(const std::vector<engine::Vector2>& spaced, engine::Vector2 station);

}  // namespace Design
