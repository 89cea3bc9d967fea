// The save and load operations of the path tool. Names are checked before any path is built.
#include "tools/PathPlacer.h"

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "state/GameDataUtils.h"
#include "tools/PathCreator.h"
#include "tools/PathJson.h"
#include "tools/PathNames.h"
#include "tools/RenderingController.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Vector2;

namespace {

/// Writes the whole file (replacing an old one), creating `folder` first when the file is new.
bool WriteFile(const std::string& folder, const std::string& file, const std::string& text) {
    // The error-code overloads do not throw; a folder that could not be made shows up below as a
    // file that does not open.
    std::error_code ec;
    if (!fs::exists(file, ec)) fs::create_directories(folder, ec);
    // Binary mode keeps "\n" as one byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Catches both a failed open and a failed insertion, since either leaves the stream in a
    // failed state.
    if (!out) {
        Log::Error("PathPlacer: could not write " + file);
        return false;
    }
    return true;
}

}  // namespace

// The creator may be missing on this object; Creator() then searches the scene when an operation
// needs it.
void PathPlacer::Awake() {
    _pathCreator = GetComponent<PathCreator>();
    if (!renderCtr) renderCtr = GetComponent<RenderingController>();
}

// path, realPath, stationPath and monsterPath are joined directly to the city name or file name,
// so they must end in a separator. EditorPath and StationPath get a "/" added when loading and
// need none.
void PathPlacer::Configure(const engine::Settings& s) {
    MapName = engine::ReadString(s, "MapName", MapName);
    PlaneLineIndex = engine::ReadString(s, "PlaneLineIndex", PlaneLineIndex);
    path = engine::ReadString(s, "path", path);
    realPath = engine::ReadString(s, "realPath", realPath);
    stationPath = engine::ReadString(s, "stationPath", stationPath);
    monsterPath = engine::ReadString(s, "monsterPath", monsterPath);
    EditorPath = engine::ReadString(s, "EditorPath", EditorPath);
    RealPath = engine::ReadString(s, "RealPath", RealPath);
    StationPath = engine::ReadString(s, "StationPath", StationPath);
    MonsterPath = engine::ReadString(s, "MonsterPath", MonsterPath);
    _lineColor = engine::ReadColor(s, "_lineColor", _lineColor);
}

// Prefers the creator already held, then takes the first one found under the scene roots. The find
// is not stored here; callers that go on to SpacedPoints() must put it in _pathCreator themselves.
PathCreator* PathPlacer::Creator() {
    if (_pathCreator) return _pathCreator;
    for (engine::GameObject* root : engine::World::Get().roots())
        if (auto* c = root->GetComponentInChildren<PathCreator>(true)) return c;
    return nullptr;
}

// Tower-position files are named by city alone, so their callers pass false and the line key may
// then be anything.
bool PathPlacer::CheckNames(bool withLineKey) const {
    if (std::string why = PathNames::WhyUnsafe(MapName); !why.empty()) {
        Log::Error("PathPlacer: refused city name " + PathNames::Quote(MapName) + ": " + why);
        return false;
    }
    if (!withLineKey) return true;
    if (std::string why = PathNames::WhyUnsafe(PlaneLineIndex); !why.empty()) {
        Log::Error("PathPlacer: refused line key " + PathNames::Quote(PlaneLineIndex) + ": " + why);
        return false;
    }
    return true;
}

// Reads _pathCreator and does no search. With no creator the result is empty, the same as for a
// curve without points.
std::vector<Vector2> PathPlacer::SpacedPoints() const {
    const PathCreator* creator = _pathCreator;
    if (!creator) return {};
    return creator->path.CalculateEvenlySpacedPoints(GameDataUtils::pathRate, 1.0f);
}

// Writes two files from one curve: the editing file with the raw curve points and station points,
// and the game file with evenly spaced points and, for each station, the index of a spaced point.
// It returns true only if both writes succeed, there is at least one station and every station
// found an index.
bool PathPlacer::SaveFingerPath() {
    // An empty city name ends the save without a log entry, unlike the other refused names.
    if (MapName.empty()) return false;
    if (!CheckNames(true)) return false;
    PathCreator* creator = Creator();
    if (!creator) {
        Log::Error("PathPlacer: no PathCreator in the scene");
        return false;
    }
    // SpacedPoints() below works on this member, so a creator found by the search must be stored
    // first.
    _pathCreator = creator;

    finger.clear();
    for (Vector2 p : creator->path._points()) finger.push_back(PlanePath{p});

    std::vector<Vector2> stationList = creator->stationPoints;
    // Only logged: both files are still written without stations, and the return value reports the
    // failure.
    if (stationList.empty()) Log::Error("没有配置站点");

    std::string editingFolder = path + MapName + "/";
    std::string fileName = MapName + "_" + PlaneLineIndex + ".json";
    bool written = WriteFile(editingFolder, editingFolder + fileName,
                             PathJson::Serialize(TotalPlanePath{finger, PlaneLineIndex, stationList}));

    std::vector<Vector2> spaced = SpacedPoints();
    auto indices = MakeSharedList<std::int32_t>();
    for (Vector2 station : creator->stationPoints) {
        for (std::size_t i = 0; i < spaced.size(); ++i) {
            // Takes the first spaced point closer than 0.1, not the nearest. A station at (3.00,
            // 1.00) with spaced point 12 at (3.05, 1.00) is 0.05 away and stores index 12, even if
            // point 13 is closer.
            if (Vector2::Distance(spaced[i], station) < 0.1f) {
                Log::Info(PathJson::FormatPoint(station) + " ! " + PathJson::FormatPoint(spaced[i]));
                indices->push_back(static_cast<std::int32_t>(i));
                // Stopping at the first match gives at most one index per station, which the size
                // comparison below relies on.
                break;
            }
        }
    }
    if (creator->stationPoints.empty()) Log::Error("没有配置站点");
    // With five stations and four matches the sizes differ and the save reports failure, though
    // the game file is still written with the four indices.
    bool complete = indices->size() == creator->stationPoints.size();
    if (!complete) Log::Error("存储出错");

    // Must come after the matching and the comparison, which both read this list. The next save
    // starts with no stations unless they are marked or recovered again.
    creator->stationPoints.clear();

    std::string realFolder = realPath + MapName + "/";
    // The spaced points are moved out here, so `spaced` must not be read after this line.
    PathVec2 line(MakeSharedList<Vector2>(std::move(spaced)), MapName, PlaneLineIndex, indices);
    // WriteFile stands before the && so that the game file is attempted even when the editing file
    // failed.
    written = WriteFile(realFolder, realFolder + fileName, PathJson::Serialize(line) + "\n") && written;
    return written && complete && !line.stationList->empty();
}

bool PathPlacer::SaveStationPosiion() {
    if (!CheckNames(false)) return false;
    PathCreator* creator = Creator();
    if (!creator) {
        Log::Error("PathPlacer: no PathCreator in the scene");
        return false;
    }
    TotalStationPosition positions;
    for (Vector2 p : creator->stationPosition) positions.paths.push_back(StationPosition{p});
    // Returning before the write keeps an existing tower-position file from being replaced by an
    // empty one.
    if (positions.paths.empty()) {
        Log::Error("没有记录据点位置");
        return false;
    }
    // The points were copied into `positions` above, so the scene's list and its markers can go
    // before the file is written.
    creator->stationPosition.clear();
    if (renderCtr) renderCtr->RemoveAllStationPositionRenderPrefabs();
    return WriteFile(stationPath, stationPath + MapName + ".json", PathJson::Serialize(positions) + "\n");
}

// A monster route uses the same form as a flight line's game file, with spaced points but an empty
// station list. No editing file is written here.
bool PathPlacer::SaveMonsterItemPosiion() {
    if (!CheckNames(true)) return false;
    if (!Creator()) {
        Log::Error("PathPlacer: no PathCreator in the scene");
        return false;
    }
    _pathCreator = Creator();
    std::string folder = monsterPath + MapName + "/";
    PathVec2 route(MakeSharedList<Vector2>(SpacedPoints()), MapName, PlaneLineIndex, MakeSharedList<std::int32_t>());
    return WriteFile(folder, folder + MapName + "_" + PlaneLineIndex + ".json", PathJson::Serialize(route) + "\n");
}

bool PathPlacer::LoadFingerPath(const std::string& CityName, const std::string& AirlineIndex) {
    // Checks the arguments themselves, since they need not equal the MapName and PlaneLineIndex
    // that CheckNames looks at.
    for (const std::string* name : {&CityName, &AirlineIndex}) {
        if (std::string why = PathNames::WhyUnsafe(*name); !why.empty()) {
            Log::Error("PathPlacer: refused name " + PathNames::Quote(*name) + ": " + why);
            return false;
        }
    }
    auto text = engine::Resources::LoadText(EditorPath + "/" + CityName + "/" + CityName + "_" + AirlineIndex);
    // A missing file is not logged here; RecoverPath reports it with the name of the line.
    if (!text) return false;
    auto data = PathJson::ParseTotalPlanePath(*text);
    if (!data) {
        Log::Error("PathPlacer: the editing file of " + CityName + "_" + AirlineIndex + " is not a JSON object");
        return false;
    }
    // Assigned only after a successful parse, so a failed load leaves the earlier data in place.
    _PlaneData = std::move(*data);
    return true;
}

bool PathPlacer::RecoverPath() {
    // Only the current line's own file is put back; a missing one must not bring back another line.
    if (!LoadFingerPath(MapName, PlaneLineIndex)) {
        Log::Error("PathPlacer: no editing file for line " + MapName + "_" + PlaneLineIndex);
        return false;
    }
    PathCreator* creator = Creator();
    if (!creator) {
        Log::Error("PathPlacer: no PathCreator in the scene");
        return false;
    }
    // The file's station points go back in their saved order, each with a marker if there is a
    // render controller.
    for (Vector2 station : _PlaneData->stationList) {
        if (renderCtr) renderCtr->AddRenderPrefabs(station);
        creator->stationPoints.push_back(station);
    }
    std::vector<Vector2> points;
    for (const PlanePath& p : _PlaneData->paths) points.push_back(p.path);
    // These are the raw points SaveFingerPath took from the curve, not the spaced ones, so the
    // curve can be edited further.
    creator->path.SavePath(std::move(points));
    return true;
}

bool PathPlacer::LoadStationPosition() {
    if (!CheckNames(false)) return false;
    auto text = engine::Resources::LoadText(StationPath + "/" + MapName);
    if (!text) {
        Log::Error("路径错误");
        return false;
    }
    auto data = PathJson::ParseTotalStationPosition(*text);
    if (!data) {
        Log::Error("PathPlacer: the tower-position file of " + MapName + " is not a JSON object");
        return false;
    }
    PathCreator* creator = Creator();
    if (!creator) {
        Log::Error("PathPlacer: no PathCreator in the scene");
        return false;
    }
    // Cleared only once the file is parsed and a creator is found, so a failed load keeps the
    // present positions. A file without "paths" leaves the list empty.
    creator->stationPosition.clear();
    for (const StationPosition& p : data->paths) {
        creator->stationPosition.push_back(p.path);
        if (renderCtr) renderCtr->AddStationPositionRenderPrefabs(p.path);
    }
    return true;
}

// Rebuilds the list from the current curve at z = 0; without a creator it ends up empty.
void PathPlacer::LoadPlanePath() {
    if (!_pathCreator) _pathCreator = Creator();
    rendererPath.clear();
    for (Vector2 p : SpacedPoints()) rendererPath.emplace_back(p.x, p.y, 0.0f);
}

void PathPlacer::Rendering() {
    // Runs before the controller check, so rendererPath is refreshed even when nothing can be
    // drawn.
    LoadPlanePath();
    if (!renderCtr) return;
    lineRenderer = renderCtr->AddRenderPrefabs();
    lineRenderer->startColor = _lineColor;
    lineRenderer->endColor = _lineColor;
    // The count comes from the same list that is handed over next, so the two agree.
    lineRenderer->SetPositionCount(static_cast<int>(rendererPath.size()));
    lineRenderer->SetPositions(rendererPath);
}

// rendererPath is left as it is; the next Rendering() rebuilds it.
void PathPlacer::CleanLineRender() {
    if (renderCtr) renderCtr->CleanLineRenderer();
}
