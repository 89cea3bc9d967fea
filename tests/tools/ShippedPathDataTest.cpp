// The shipped path data plays well with the game: lines start and end at their tower, earn at
// station points next to their tower's stations, stay on screen, and open tower by tower; every
// city has its 21 station positions and monster routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using engine::Vector2;
using nlohmann::json;

namespace {

const fs::path kConfigs = fs::path(AIRPORT_SOURCE_DATA_DIR) / "Configs";
// Every city of the bottom-button table, in its order.
std::vector<std::string> CityNames();
const std::vector<std::string> kCities = CityNames();
// Lines and routes stay inside this part of the 10.8 x 19.2 city, clear of the top and bottom bars.
constexpr float kMinX = -4.6f, kMaxX = 4.6f, kMinY = -5.1f, kMaxY = 7.5f;

json Load(const fs::path& file) { return json::parse(testsupport::ReadFile(file)); }

std::vector<std::string> CityNames() {
    std::vector<std::string> names;
    for (const json& row : Load(kConfigs / "BottomButtonJson.json"))
        if (std::find(names.begin(), names.end(), row["Map"]) == names.end()) names.push_back(row["Map"]);
    return names;
}

std::vector<Vector2> Points(const json& arr) {
    std::vector<Vector2> out;
    for (const json& p : arr) out.push_back({p["x"].get<float>(), p["y"].get<float>()});
    return out;
}

bool Inside(Vector2 p) { return p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY; }

struct City {
    std::vector<Vector2> stations;                 ///< 21 station positions
    std::map<std::string, json> lines;             ///< by line key
    std::vector<json> rows;                        ///< line-opening rows in table order
    std::map<std::string, int> towerOf;            ///< line key to tower
};

City LoadCity(const std::string& city) {
    City c;
    json st = Load(kConfigs / "StationPostionJson" / (city + ".json"));
    for (const json& e : st["paths"]) c.stations.push_back({e["path"]["x"].get<float>(), e["path"]["y"].get<float>()});
    for (const auto& e : fs::directory_iterator(kConfigs / "PlaneRealPathJson" / city)) {
        std::string name = e.path().stem().string();
        c.lines[name.substr(name.find('_') + 1)] = Load(e.path());
    }
    for (const json& row : Load(kConfigs / "DeblockPlaneTrailData.json"))
        if (row["Map"] == city) c.rows.push_back(row);
    for (const json& row : c.rows)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 9; ++j) {
                std::string key = row["Line" + std::to_string(i) + "_" + std::to_string(j)];
                if (key != "-1") c.towerOf[key] = i;
            }
    return c;
}

Vector2 TowerCentre(const City& c, int tower) {
    Vector2 sum{};
    for (int s = 0; s < 7; ++s) sum += c.stations[static_cast<std::size_t>(7 * tower + s)];
    return sum / 7.0f;
}

}  // namespace

TEST(ShippedPathDataTest, EveryCityHasItsStationPositionsAndRoutes) {
    for (const std::string& city : kCities) {
        City c = LoadCity(city);
        ASSERT_EQ(c.stations.size(), 21u) << city;
        for (std::size_t a = 0; a < c.stations.size(); ++a) {
            EXPECT_TRUE(Inside(c.stations[a])) << city << " station " << a;
            for (std::size_t b = a + 1; b < c.stations.size(); ++b)
                EXPECT_GT(Vector2::Distance(c.stations[a], c.stations[b]), 0.5f) << city << " stations " << a << ", " << b;
        }
        int routes = 0;
        for (const auto& e : fs::directory_iterator(kConfigs / "MonsterPositionJson" / city)) {
            auto pts = Points(Load(e.path())["path"]);
            ++routes;
            ASSERT_GT(pts.size(), 20u) << e.path();
            EXPECT_LT(Vector2::Distance(pts.front(), pts.back()), 0.3f) << e.path() << ": a monster walks its route in a loop";
            for (Vector2 p : pts) EXPECT_TRUE(Inside(p)) << e.path();
        }
        EXPECT_GE(routes, 2) << city;
    }
}

TEST(ShippedPathDataTest, LinesStartAtTheirTowerAndEarnAtItsStations) {
    for (const std::string& city : kCities) {
        City c = LoadCity(city);
        EXPECT_EQ(c.lines.size(), 27u) << city;
        std::set<std::string> shapes;
        for (const auto& [key, line] : c.lines) {
            std::string where = city + "_" + key;
            EXPECT_EQ(line["CurrentCity"], city) << where;
            EXPECT_EQ(line["AirlineIndex"], key) << where;
            ASSERT_TRUE(c.towerOf.count(key)) << where << " is in no line-opening row";
            int tower = c.towerOf[key];
            auto pts = Points(line["path"]);
            ASSERT_GT(pts.size(), 20u) << where;
            EXPECT_TRUE(shapes.insert(line["path"].dump()).second) << where << " repeats another line";
            Vector2 centre = TowerCentre(c, tower);
            EXPECT_LT(Vector2::Distance(pts.front(), centre), 0.3f) << where << " starts away from its tower";
            EXPECT_LT(Vector2::Distance(pts.back(), centre), 0.3f) << where << " ends away from its tower";
            for (std::size_t i = 0; i < pts.size(); ++i) {
                EXPECT_TRUE(Inside(pts[i])) << where << " point " << i;
                if (i > 0) EXPECT_LT(Vector2::Distance(pts[i - 1], pts[i]), 0.2001f) << where << " point " << i;
            }
            // At least two station points, in flight order, never the start point (a plane starts
            // there and heads for point 1), each next to a station of the line's own tower.
            const json& list = line["stationList"];
            ASSERT_GE(list.size(), 2u) << where;
            int previous = 0;
            for (const json& v : list) {
                int index = v.get<int>();
                EXPECT_GT(index, previous) << where;
                ASSERT_LT(index, static_cast<int>(pts.size())) << where;
                previous = index;
                float nearest = 1e9f;
                for (int s = 0; s < 7; ++s)
                    nearest = std::min(nearest, Vector2::Distance(pts[static_cast<std::size_t>(index)],
                                                                  c.stations[static_cast<std::size_t>(7 * tower + s)]));
                EXPECT_LT(nearest, 0.3f) << where << " station index " << index;
            }
        }
    }
}

TEST(ShippedPathDataTest, LinesOpenTowerByTowerAsStationsAreAdded) {
    for (const std::string& city : kCities) {
        City c = LoadCity(city);
        ASSERT_EQ(c.rows.size(), 21u) << city;
        std::vector<std::size_t> before(3, 0);
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const json& row = c.rows[r];
            EXPECT_EQ(row["StationLv"], std::to_string(r + 1)) << city;
            for (int i = 0; i < 3; ++i) {
                std::vector<std::string> open;
                for (int j = 0; j < 9; ++j) {
                    std::string key = row["Line" + std::to_string(i) + "_" + std::to_string(j)];
                    if (key == "-1") continue;
                    EXPECT_TRUE(c.lines.count(key)) << city << " level " << r + 1 << ": line " << key << " has no file";
                    open.push_back(key);
                }
                // Every tower has lines from the start (a tower may be unlocked early), its own
                // seven Airline levels add one line each after the first, and all nine end open.
                EXPECT_GE(open.size(), 3u) << city << " level " << r + 1 << " tower " << i;
                EXPECT_GE(open.size(), before[static_cast<std::size_t>(i)]) << city << " level " << r + 1 << " tower " << i;
                int own = static_cast<int>(r + 1) - 7 * i;  // this tower's stations at this level
                if (own >= 2 && own <= 7)
                    EXPECT_GT(open.size(), before[static_cast<std::size_t>(i)]) << city << " level " << r + 1 << " tower " << i;
                before[static_cast<std::size_t>(i)] = open.size();
            }
        }
        EXPECT_EQ(before, (std::vector<std::size_t>{9, 9, 9})) << city;
    }
}
