// Saves and loads the path files of the curve being edited: the flight-line editing file, the game's
// flight-line file, the tower-position file and the monster-path file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "tools/PlanePath.h"
#include "tools/TotalPlanePath.h"

class PathCreator;
class RenderingController;
namespace engine {
class LineRenderer;
}

class PathPlacer : public engine::Component {
    ENGINE_COMPONENT("PathPlacer")
public:
    std::string MapName;          ///< city being edited
    std::string PlaneLineIndex;   ///< line (or monster route) key within the city
    // Write folders; the file names are appended directly, so each ends with a separator.
    std::string path;             ///< flight-line editing files
    std::string realPath;         ///< the game's flight-line files
    std::string stationPath;      ///< tower-position files
    std::string monsterPath;      ///< monster-path files
    // Resource folders the files are read back from.
    std::string EditorPath = "Configs/PlaneEditorPathJson";
    std::string RealPath = "Configs/PlaneRealPathJson";
    std::string StationPath = "Configs/StationPostionJson";
    std::string MonsterPath = "Configs/MonsterPositionJson";
    std::vector<PlanePath> finger;                ///< curve points of the last save
    std::optional<TotalPlanePath> _PlaneData;     ///< editing file last read; none before the first read
    std::vector<engine::Vector3> rendererPath;    ///< spaced points of the curve, for drawing
    RenderingController* renderCtr = nullptr;
    engine::LineRenderer* lineRenderer = nullptr; ///< line last drawn
    engine::Color _lineColor = engine::Color::White();

    /// Writes the editing file and the game's file of line PlaneLineIndex of city MapName. True when
    /// both were written and the line has station points, each of which found its spaced point.
    bool SaveFingerPath();
    /// Writes the tower-position file of city MapName; true when written.
    bool SaveStationPosiion();
    /// Writes the monster-path file of route PlaneLineIndex of city MapName; true when written.
    bool SaveMonsterItemPosiion();
    /// Reads the editing file of a line into _PlaneData; true when it was there and readable.
    bool LoadFingerPath(const std::string& CityName, const std::string& AirlineIndex);
    /// Puts the editing file of the current line back into the curve and the station points.
    bool RecoverPath();
    /// Reads the tower positions of the city back and shows them.
    bool LoadStationPosition();
    void LoadPlanePath();
    void Rendering();
    void CleanLineRender();

    /// The curve's evenly spaced points at the game's spacing.
    std::vector<engine::Vector2> SpacedPoints() const;

    PathCreator* pathCreator() const { return _pathCreator; }

    void Awake() override;
    void Configure(const engine::Settings& settings) override;

private:
    PathCreator* Creator();
    bool CheckNames(bool withLineKey) const;
    PathCreator* _pathCreator = nullptr;
};
