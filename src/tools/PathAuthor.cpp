// airport-author: builds the path files from the design sources through the path tool's own
// components (PathCreator, PathPlacer), and recovers design sources from the editing files.
#include "tools/PathAuthor.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/FileText.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "state/GameDataUtils.h"
#include "tools/PathCreator.h"
#include "tools/PathJson.h"
#include "tools/PathNames.h"
#include "tools/PathPlacer.h"
#include "tools/RenderingController.h"

namespace fs = std::filesystem;
using engine::Vector2;

namespace PathAuthor {
namespace {

// These strings are part of the paths on disk, odd spelling included. Build and Recover share the
// constants, but Usage repeats the names as plain text, so a rename has to be made there too.
constexpr const char* kEditorFolder = "PlaneEditorPathJson";
constexpr const char* kLineFolder = "PlaneRealPathJson";
constexpr const char* kStationFolder = "StationPostionJson";
constexpr const char* kMonsterFolder = "MonsterPositionJson";
constexpr const char* kMonsterEditorFolder = "MonsterEditorPathJson";
constexpr const char* kDeblockFile = "DeblockPlaneTrailData.json";

bool WriteFile(const fs::path& file, const std::string& text, std::ostream& err) {
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed open just below.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Binary mode keeps "\n" as one byte on Windows too, so the same design gives the same bytes
    // on every platform. Truncation replaces any earlier content in full.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (!out) {
        err << "error: could not write " << file.string() << "\n";
        return false;
    }
    return true;
}

// Gives the folder with exactly one '/' added if it has none, so "data/Configs" becomes
// "data/Configs/". The empty test has to come first, since back() on an empty string is undefined.
std::string FolderText(const fs::path& p) {
    std::string s = p.string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

/// The path tool as one scene object: the curve, its placer and (marker-less) drawing.
struct Tool {
    // Sets up only the folders. The caller passes everything else through fields: MapName and
    // PlaneLineIndex on the placer, the curve and station data on the creator, then a save or load
    // call that takes no arguments. The monster editing folder is not handed over, because Build
    // and Recover handle those files themselves.
    explicit Tool(const fs::path& configs) {
        obj = engine::GameObject::Create("PathAuthor");
        creator = obj->AddComponent<PathCreator>();
        obj->AddComponent<RenderingController>();
        placer = obj->AddComponent<PathPlacer>();
        placer->path = FolderText(configs / kEditorFolder);
        placer->realPath = FolderText(configs / kLineFolder);
        placer->stationPath = FolderText(configs / kStationFolder);
        placer->monsterPath = FolderText(configs / kMonsterFolder);
    }
    ~Tool() { engine::GameObject::Destroy(obj); }
    // A copy would hold the same obj, and both destructors would destroy it.
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // Owned by this struct; creator and placer point to components of this object and must not be
    // used after it is destroyed.
    engine::GameObject* obj;
    PathCreator* creator;
    PathPlacer* placer;
};

// City "Map0" and key "12" give "Map0_12.json". Build also fills the keep sets for RemoveStale
// with this function, so the names compared there match the names written.
std::string FileName(const std::string& city, const std::string& key) { return city + "_" + key + ".json"; }

/// Removes the files of a city's folder named <city>_<key>.json whose key is not in `keep`.
void RemoveStale(const fs::path& folder, const std::string& city, const std::set<std::string>& keep, std::ostream& out) {
    std::error_code ec;
    // A city that has never had files in this folder has nothing to clear, so a missing folder is
    // not an error.
    if (!fs::is_directory(folder, ec)) return;
    // The paths are collected first and removed afterwards, because deleting entries during the
    // walk leaves it unspecified what the iterator still returns. Sorting then makes the messages
    // come in the same order on each run.
    std::vector<fs::path> stale;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        // The underscore is part of the tested prefix, so clearing "Map1" leaves "Map10_3.json"
        // alone. rfind with position 0 matches only at the start of the name.
        if (!e.is_regular_file() || e.path().extension() != ".json" || name.rfind(city + "_", 0) != 0) continue;
        // `keep` holds whole file names as FileName builds them, not bare keys; passing keys here
        // would make every file of the city count as stale.
        if (!keep.count(name)) stale.push_back(e.path());
    }
    std::sort(stale.begin(), stale.end());
    for (const auto& p : stale) {
        fs::remove(p, ec);
        out << "removed " << p.string() << " (no longer in the design)\n";
    }
}

// Compares digit strings by value without converting them: the shorter one is smaller, and equal
// lengths compare digit by digit, so "9" comes before "10" and "10" before "12". This holds only
// without leading zeros; "07" sorts after "9".
bool NumericLess(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

/// Keys of the files <city>_<key>.json directly in a folder, numerically ordered.
std::vector<std::string> KeysIn(const fs::path& folder, const std::string& city) {
    std::vector<std::string> keys;
    std::error_code ec;
    // A missing folder gives no keys rather than an error, so a city without monster editing files
    // is recovered with no routes.
    if (!fs::is_directory(folder, ec)) return keys;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().stem().string();
        if (e.is_regular_file() && e.path().extension() == ".json" && name.rfind(city + "_", 0) == 0)
            keys.push_back(name.substr(city.size() + 1));
    }
    std::sort(keys.begin(), keys.end(), NumericLess);
    return keys;
}

struct Opening {
    // -1 marks an entry that operator[] has just created in ReadOpenings and that no table row has
    // filled yet.
    int tower = -1;
    int level = 0;
};

/// Tower and first opening level of every line key of a city, from the line-opening table.
std::optional<std::map<std::string, Opening>> ReadOpenings(const fs::path& table, const std::string& city,
                                                           std::ostream& err) {
    auto text = engine::ReadFileText(table);
    if (!text) {
        err << "error: cannot read " << table.string() << "\n";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is reported together with a document that is not an array.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        err << "error: " << table.string() << " is not a JSON array\n";
        return std::nullopt;
    }
    std::map<std::string, Opening> out;
    for (const auto& row : doc) {
        if (!row.is_object() || row.value("Map", "") != city) continue;
        int level = 0;
        // A StationLv that is not a string, or does not start with a number, makes this throw, and
        // only that row is skipped. A row without the field counts as level 0.
        try {
            level = std::stoi(row.value("StationLv", "0"));
        } catch (const std::exception&) {
            continue;
        }
        for (int i = 0; i < Design::kTowers; ++i)
            for (int j = 0; j < Design::kLinesPerTower; ++j) {
                // Walks the columns Line0_0 to Line2_8, the same names DeblockTable writes; the
                // first number is the tower.
                std::string col = "Line" + std::to_string(i) + "_" + std::to_string(j);
                auto it = row.find(col);
                if (it == row.end() || !it->is_string()) continue;
                std::string key = it->get<std::string>();
                // "-1" is the filler DeblockTable puts into columns that have no line.
                if (key.empty() || key == "-1") continue;
                Opening& o = out[key];
                // The lowest level wins whatever the order of the rows: a line seen at levels 4, 3
                // and 7 ends with 3. At equal levels the entry met first stays, and the tower is
                // the one from the row and column that supplied the level.
                if (o.tower < 0 || level < o.level) o = Opening{i, level};
            }
    }
    return out;
}

std::vector<fs::path> DesignFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified, so sorting fixes the order of the messages and of the rows
    // in the line-opening table. Names compare as text, which puts Map10.json before Map2.json.
    std::sort(files.begin(), files.end());
    return files;
}

// An empty list stands for every city, which is how Snap treats a command line without names.
bool Wanted(const std::vector<std::string>& cities, const std::string& city) {
    return cities.empty() || std::find(cities.begin(), cities.end(), city) != cities.end();
}

// Goes on after the first refused name so that one run reports them all. Recover joins these names
// to folder paths, so the check has to come before any of that.
bool CheckCityArguments(const std::vector<std::string>& cities, std::ostream& err) {
    bool ok = true;
    for (const std::string& c : cities)
        if (std::string why = PathNames::WhyUnsafe(c); !why.empty()) {
            err << "error: city name " << PathNames::Quote(c) << " refused: " << why << "\n";
            ok = false;
        }
    return ok;
}

}  // namespace

// Keeps reading after a bad file so that the problems of all sources appear in one run, yet a
// single bad source empties the whole result. Callers have to look at `ok`.
std::vector<DesignSource> LoadDesigns(const Folders& folders, std::ostream& err, bool& ok) {
    ok = true;
    std::vector<DesignSource> designs;
    auto files = DesignFiles(folders.design);
    // An empty or missing folder counts as a failure; otherwise Build would go on and write a
    // line-opening table without rows.
    if (files.empty()) {
        err << "error: no design source (<city>.json) in " << folders.design.string() << "\n";
        ok = false;
        return {};
    }
    for (const fs::path& file : files) {
        auto text = engine::ReadFileText(file);
        std::string error;
        auto source = text ? Design::Parse(*text, error) : std::nullopt;
        // Parse did not run when the file could not be read, so `error` is still empty and gets
        // its text here.
        if (!text) error = "cannot be read";
        if (!source) {
            err << file.string() << ": " << error << "\n";
            ok = false;
            continue;
        }
        auto problems = Design::Validate(*source, file.stem().string());
        for (const std::string& p : problems) err << file.string() << ": " << p << "\n";
        if (!problems.empty()) ok = false;
        // A source with problems is added as well; the clear after the loop is what keeps it from
        // the caller.
        designs.push_back(std::move(*source));
    }
    if (!ok) designs.clear();
    return designs;
}

// Joins the rows by hand so that each stands on its own line while its content stays compact. With
// no designs the result is still a valid empty array.
std::string DeblockTable(const std::vector<DesignSource>& designs) {
    std::string out = "[";
    bool first = true;
    for (const DesignSource& d : designs) {
        for (int level = 1; level <= Design::kAirlineLevels; ++level) {
            // The ordered variant keeps the columns in the order they are added; the ordinary JSON
            // object would sort them by name.
            nlohmann::ordered_json row = nlohmann::ordered_json::object();
            row["Map"] = d.city;
            row["StationLv"] = std::to_string(level);
            for (int tower = 0; tower < Design::kTowers; ++tower) {
                // Rebuilt for each level, so a line takes its place in design order, not in order
                // of opening. If "4" (opensAt 3) stands before "0" (opensAt 1) in tower 0, level 2
                // has "0" in Line0_0, while level 3 has "4" there and "0" moves to Line0_1.
                std::vector<std::string> open;
                for (const DesignLine& l : d.lines)
                    if (l.tower == tower && l.opensAt <= level) open.push_back(l.key);
                // Fills the unused columns with "-1". A tenth open line would get no column, so
                // the table relies on a tower having at most kLinesPerTower lines.
                for (int j = 0; j < Design::kLinesPerTower; ++j)
                    row["Line" + std::to_string(tower) + "_" + std::to_string(j)] =
                        j < static_cast<int>(open.size()) ? open[static_cast<std::size_t>(j)] : "-1";
            }
            out += first ? "\n" : ",\n";
            out += row.dump();
            first = false;
        }
    }
    return out + "\n]\n";
}

int Check(const Folders& folders, std::ostream& out, std::ostream& err) {
    bool ok = false;
    // The same loading and validation as Build, so a source refused here is refused there too.
    auto designs = LoadDesigns(folders, err, ok);
    if (!ok) return 1;
    for (const DesignSource& d : designs)
        out << d.city << ": " << d.lines.size() << " lines, " << d.stationPositions.size() << " station positions, "
            << d.monsters.size() << " monster routes: fine\n";
    return 0;
}

int Build(const Folders& folders, std::ostream& out, std::ostream& err) {
    bool ok = false;
    // All sources are loaded and validated before the first write, so a problem in the last city
    // also keeps the first one's files unchanged.
    auto designs = LoadDesigns(folders, err, ok);
    if (!ok) {
        err << "nothing was written\n";
        return 1;
    }
    const fs::path configs = folders.data / "Configs";
    // One tool serves all cities. Its fields keep their values between saves, so each item must
    // set what its save call uses.
    Tool tool(configs);
    bool written = true;
    for (const DesignSource& d : designs) {
        tool.placer->MapName = d.city;
        std::set<std::string> lineFiles, routeFiles;
        for (const DesignLine& l : d.lines) {
            // The curve, the station points and the key must all be in place before
            // SaveFingerPath, which takes no arguments and would otherwise work with the previous
            // line's data.
            tool.creator->path = Design::BuildCurve(l.curve);
            tool.creator->stationPoints = l.stations;
            tool.placer->PlaneLineIndex = l.key;
            if (!tool.placer->SaveFingerPath()) {
                err << "error: line " << l.key << " of " << d.city << " was not saved cleanly\n";
                written = false;
            }
            // Recorded even when the save failed, so that RemoveStale does not delete this line's
            // earlier files.
            lineFiles.insert(FileName(d.city, l.key));
        }
        tool.creator->stationPosition = d.stationPositions;
        if (!tool.placer->SaveStationPosiion()) written = false;
        for (const DesignMonster& m : d.monsters) {
            tool.creator->path = Design::BuildCurve(m.curve);
            // The field that carries the line key carries the route key here. Lines and routes
            // have separate folders and separate keep sets, so a line "0" and a route "0" can
            // exist side by side.
            tool.placer->PlaneLineIndex = m.key;
            if (!tool.placer->SaveMonsterItemPosiion()) written = false;
            // Keeps the curve's own points, anchors and controls, in a separate file; Recover
            // rebuilds a route's design from this file alone.
            TotalPlanePath editing;
            for (Vector2 p : tool.creator->path._points()) editing.paths.push_back(PlanePath{p});
            editing.partId = m.key;
            // WriteFile stands to the left of && so that it still runs after an earlier failure;
            // the other way round, one error would skip the remaining files.
            written = WriteFile(configs / kMonsterEditorFolder / d.city / FileName(d.city, m.key),
                                PathJson::Serialize(editing), err) && written;
            routeFiles.insert(FileName(d.city, m.key));
        }
        // Lines and routes each have an editing folder and a game folder, and both must be cleared
        // with the same set. Cities without a design source are not visited, so their files stay.
        RemoveStale(configs / kEditorFolder / d.city, d.city, lineFiles, out);
        RemoveStale(configs / kLineFolder / d.city, d.city, lineFiles, out);
        RemoveStale(configs / kMonsterFolder / d.city, d.city, routeFiles, out);
        RemoveStale(configs / kMonsterEditorFolder / d.city, d.city, routeFiles, out);
        out << d.city << ": " << d.lines.size() << " lines, " << d.stationPositions.size() << " station positions, "
            << d.monsters.size() << " monster routes\n";
    }
    // Written once for all cities, after their path files. It replaces the whole table, so rows of
    // a city without a design source disappear.
    written = WriteFile(configs / kDeblockFile, DeblockTable(designs), err) && written;
    // There is no rollback: the files saved before or after a failed one stay on disk, and only
    // the exit code and messages tell of the failure.
    if (!written) {
        err << "some files were not written; see the errors above\n";
        return 1;
    }
    out << "wrote the path files into " << configs.string() << "\n";
    return 0;
}

int Snap(const Folders& folders, const std::vector<std::string>& cities, float tolerance, std::ostream& out,
         std::ostream& err) {
    // Exit code 2 stands for a wrong command line, 1 for work that failed.
    if (!CheckCityArguments(cities, err)) return 2;
    int status = 0;
    std::set<std::string> found;
    for (const fs::path& file : DesignFiles(folders.design)) {
        std::string city = file.stem().string();
        if (!Wanted(cities, city)) continue;
        // Noted before the file is read, so an unreadable source is reported once and not a second
        // time as missing.
        found.insert(city);
        auto text = engine::ReadFileText(file);
        std::string error;
        // Only parsed, not validated: LoadDesigns would refuse sources with problems, and station
        // points lying off their line are what this command is there to move.
        auto source = text ? Design::Parse(*text, error) : std::nullopt;
        if (!source) {
            err << file.string() << ": " << (text ? error : "cannot be read") << "\n";
            status = 1;
            continue;
        }
        int moved = 0;
        bool cityOk = true;
        for (DesignLine& l : source->lines) {
            // Station points are matched against these spaced points, not the anchors, so the
            // spacing has to be the same one the game uses.
            auto spaced = Design::BuildCurve(l.curve).CalculateEvenlySpacedPoints(GameDataUtils::pathRate, 1.0f);
            for (std::size_t k = 0; k < l.stations.size(); ++k) {
                // The nearest spaced point after the first (a plane starts on the first one).
                int best = -1;
                float bestDistance = 0.0f;
                for (std::size_t i = 1; i < spaced.size(); ++i) {
                    float dist = Vector2::Distance(spaced[i], l.stations[k]);
                    // The strict comparison keeps the earlier point on a tie, and best < 0 lets
                    // the first candidate in at any distance.
                    if (best < 0 || dist < bestDistance) best = static_cast<int>(i), bestDistance = dist;
                }
                // best is still -1 when the curve gives fewer than two spaced points, as the
                // search starts at index 1.
                if (best < 0 || bestDistance > tolerance) {
                    err << file.string() << ": line " << l.key << ", station point " << k << " "
                        << PathJson::FormatPoint(l.stations[k]) << " has no spaced point within " << tolerance << "\n";
                    cityOk = false;
                    continue;
                }
                Vector2 snapped = spaced[static_cast<std::size_t>(best)];
                // StationIndex takes the first spaced point closer than 0.1, not the nearest. If
                // points 12 and 80 of a line nearly coincide and the station was snapped to 80, it
                // resolves to 12. That is only a warning; the point is still moved.
                if (Design::StationIndex(spaced, snapped) != best)
                    err << file.string() << ": warning: line " << l.key << ", station point " << k
                        << " lies where the line passes twice; the earlier pass takes it\n";
                if (!(snapped == l.stations[k])) ++moved;
                l.stations[k] = snapped;
            }
        }
        // One station point out of reach discards the moves of the whole city, so a half-snapped
        // source is never written.
        if (!cityOk) {
            err << file.string() << ": not changed\n";
            status = 1;
            continue;
        }
        // With no point moved the file is left as it is, which also keeps hand formatting that
        // Design::Write would replace.
        if (moved > 0 && !WriteFile(file, Design::Write(*source), err)) {
            status = 1;
            continue;
        }
        out << city << ": " << moved << " station points moved onto their lines\n";
    }
    // Catches names given on the command line that matched no file in the design folder.
    for (const std::string& c : cities)
        if (!found.count(c)) {
            err << "error: no design source for " << c << " in " << folders.design.string() << "\n";
            status = 1;
        }
    return status;
}

int Recover(const Folders& folders, const std::vector<std::string>& requested, bool force, std::ostream& out,
            std::ostream& err) {
    if (!CheckCityArguments(requested, err)) return 2;
    const fs::path configs = folders.data / "Configs";
    std::vector<std::string> cities = requested;
    if (cities.empty()) {
        std::error_code ec;
        if (fs::is_directory(configs / kEditorFolder, ec))
            for (const auto& e : fs::directory_iterator(configs / kEditorFolder, ec))
                if (e.is_directory() && PathNames::IsSafe(e.path().filename().string()))
                    cities.push_back(e.path().filename().string());
        std::sort(cities.begin(), cities.end());
        if (cities.empty()) {
            err << "error: no editing files in " << (configs / kEditorFolder).string() << "\n";
            return 1;
        }
    }

    // The root is shared by the whole process, so it is put back at the end. Failures inside the
    // loop use continue, not return, so that the restoring line is reached; the inner block also
    // destroys the tool before that.
    const fs::path oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(folders.data);
    int status = 0;
    {
        Tool tool(configs);
        for (const std::string& city : cities) {
            fs::path target = folders.design / (city + ".json");
            std::error_code ec;
            // Tested before anything is read, so a design edited by hand is left alone unless
            // force is set.
            if (fs::exists(target, ec) && !force) {
                err << "error: " << target.string() << " exists; give --force to replace it\n";
                status = 1;
                continue;
            }
            auto openings = ReadOpenings(configs / kDeblockFile, city, err);
            if (!openings) {
                status = 1;
                continue;
            }
            DesignSource source;
            source.city = city;
            // Errors below clear this flag and carry on, so one run lists everything wrong with
            // the city before it is given up.
            bool cityOk = true;

            tool.placer->MapName = city;
            // Emptied so that positions loaded for the previous city cannot pass into this one.
            tool.creator->stationPosition.clear();
            if (tool.placer->LoadStationPosition()) {
                source.stationPositions = tool.creator->stationPosition;
            } else {
                err << "error: no tower-position file for " << city << "\n";
                cityOk = false;
            }
            for (const std::string& key : KeysIn(configs / kEditorFolder / city, city)) {
                tool.placer->PlaneLineIndex = key;
                // Emptied for the same reason: station points of the line before must not end up
                // in this one.
                tool.creator->stationPoints.clear();
                if (!tool.placer->RecoverPath()) {
                    cityOk = false;
                    continue;
                }
                auto it = openings->find(key);
                // Tower and opening level come only from the line-opening table, so a line missing
                // there cannot be given a place in the design.
                if (it == openings->end()) {
                    err << "error: line " << key << " of " << city << " is in no row of " << kDeblockFile
                        << ", so its tower is not known\n";
                    cityOk = false;
                    continue;
                }
                DesignLine line;
                line.key = key;
                line.tower = it->second.tower;
                line.opensAt = it->second.level;
                line.curve = Design::CurveFromPoints(tool.creator->path._points());
                line.stations = tool.creator->stationPoints;
                source.lines.push_back(std::move(line));
            }
            std::set<std::string> recoveredRoutes;
            for (const std::string& key : KeysIn(configs / kMonsterEditorFolder / city, city)) {
                auto text = engine::ReadFileText(configs / kMonsterEditorFolder / city / FileName(city, key));
                auto editing = text ? PathJson::ParseTotalPlanePath(*text) : std::nullopt;
                if (!editing) {
                    err << "error: the monster editing file " << FileName(city, key) << " cannot be read\n";
                    cityOk = false;
                    continue;
                }
                std::vector<Vector2> pts;
                for (const PlanePath& p : editing->paths) pts.push_back(p.path);
                source.monsters.push_back(DesignMonster{key, Design::CurveFromPoints(pts)});
                recoveredRoutes.insert(key);
            }
            // A game route without an editing file does not fail the city. Since the route is then
            // absent from the design, a later Build removes its game file as stale.
            for (const std::string& key : KeysIn(configs / kMonsterFolder / city, city))
                if (!recoveredRoutes.count(key))
                    err << "warning: monster route " << key << " of " << city
                        << " has no editing file; it is left out of the design source\n";
            if (!cityOk) {
                err << city << ": not recovered\n";
                status = 1;
                continue;
            }
            for (const std::string& p : Design::Validate(source, city)) err << city << ": warning: " << p << "\n";
            if (!WriteFile(target, Design::Write(source), err)) {
                status = 1;
                continue;
            }
            out << city << ": recovered " << source.lines.size() << " lines and " << source.monsters.size()
                << " monster routes into " << target.string() << "\n";
        }
    }
    engine::Resources::SetRoot(oldRoot);
    return status;
}

std::string Usage() {
    // Printed exactly as it stands, line breaks included; the literal ends at the first closing
    // parenthesis followed by a double quote, so the text must not contain that pair. Limits such
    // as 21, 9 and 0.5 are typed out and do not follow the constants in the code.
    return R"(airport-author: writes the game's path files from the design sources.

usage:
  airport-author build   [--data DIR] [--design DIR]
  airport-author check   [--data DIR] [--design DIR]
  airport-author snap    [--design DIR] [--tolerance T] [CITY...]
  airport-author recover [--data DIR] [--design DIR] [--force] [CITY...]
  airport-author --help

commands:
  build    Reads every <city>.json of the design folder, checks it, and writes into DIR/Configs/:
             PlaneEditorPathJson/<city>/<city>_<key>.json    editing file of each flight line
             PlaneRealPathJson/<city>/<city>_<key>.json      the game's flight-line file
             StationPostionJson/<city>.json                  the city's 21 station positions
             MonsterPositionJson/<city>/<city>_<key>.json    the game's monster-route file
             MonsterEditorPathJson/<city>/<city>_<key>.json  editing file of each monster route
             DeblockPlaneTrailData.json                      lines open per tower and Airline level
           Files of lines or routes no longer in a design source are removed. If any design
           source has a problem, nothing is written.
  check    Checks the design sources like build, and writes nothing.
  snap     Moves every station point onto the nearest spaced point of its line (the game's
           points, 0.2 apart), if one lies within T (default 0.5), and rewrites the design source.
  recover  Writes design sources from the editing files, the station positions and the
           line-opening table; an existing design source is replaced only with --force.

options:
  --data DIR      the data folder that holds Configs/ (default: the game's data folder)
  --design DIR    the folder of the design sources (default: DIR/Design)
  --tolerance T   snap distance in world units
  --force         let recover replace existing design sources
  --verbose       also show the tool's information lines (each station point and its spaced point)

names: city names and line and route keys become file names, so they are refused unless they are
plain: 1 to 64 letters, digits, '-' or '_' (no path separators, no "." or ".."). Line and route keys
are 1 to 9 decimal digits; a city name holds no '_', because the game reads the line key after the
first '_' of a file name.

design source (<city>.json):
  {"city": "Map0",
   "stationPositions": [{"x": -2.6, "y": -3.2}, ...],       21 points, Airline levels 1 to 21
   "lines": [{"key": "0", "tower": 0, "opensAt": 1, "closed": false,
              "anchors": [{"x": ..., "y": ...}, ...],          or "points": every curve point
              "stations": [{"x": ..., "y": ...}, ...]}, ...],  points on the line, in flight order
   "monsters": [{"key": "0", "closed": true, "anchors": [...]}, ...]}
  Anchors get smoothed control points. A line opens for its tower at Airline level opensAt; a tower
  has at most 9 lines. Station points must lie within 0.1 of the line's spaced points (use snap).
)";
}

int Run(const std::vector<std::string>& args, const fs::path& defaultData, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "airport-author: give a command (build, check, snap, recover); see --help\n";
        return 2;
    }
    // The command has to come first; options and city names may follow in any order.
    std::string command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage();
        return 0;
    }
    Folders folders{defaultData, {}};
    std::vector<std::string> cities;
    bool force = false;
    float tolerance = 0.5f;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference and moves it on, so the loop does not see the value again. For
        // snap --tolerance 0.3 Map0, i goes from 1 to 2 here and the loop continues with Map0 at
        // 3.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                err << "airport-author: " << name << " needs a value\n";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            out << Usage();
            return 0;
        } else if (a == "--data") {
            auto v = value("--data");
            if (!v) return 2;
            folders.data = *v;
        } else if (a == "--design") {
            auto v = value("--design");
            if (!v) return 2;
            folders.design = *v;
        } else if (a == "--tolerance") {
            auto v = value("--tolerance");
            if (!v) return 2;
            // stof throws both for text that is no number and for one out of range; both end as a
            // usage error.
            try {
                tolerance = std::stof(*v);
            } catch (const std::exception&) {
                err << "airport-author: --tolerance needs a number\n";
                return 2;
            }
        } else if (a == "--force") {
            force = true;
        } else if (a == "--verbose") {
            // handled by the program's log set-up
        } else if (!a.empty() && a[0] == '-') {
            err << "airport-author: unknown option " << a << "; see --help\n";
            return 2;
        } else {
            cities.push_back(a);
        }
    }
    // Worked out after the loop, so the default follows --data wherever that option stands.
    if (folders.design.empty()) folders.design = folders.data / "Design";
    // Build replaces the line-opening table as a whole, so building only some cities would drop
    // the rows of the others.
    if ((command == "build" || command == "check") && !cities.empty()) {
        err << "airport-author: " << command << " works on every design source; it takes no city names\n";
        return 2;
    }
    if (command == "build") return Build(folders, out, err);
    if (command == "check") return Check(folders, out, err);
    if (command == "snap") return Snap(folders, cities, tolerance, out, err);
    if (command == "recover") return Recover(folders, cities, force, out, err);
    // Reached only after the options were read, so a wrong option is reported before an unknown
    // command.
    err << "airport-author: unknown command " << command << "; see --help\n";
    return 2;
}

}  // namespace PathAuthor
