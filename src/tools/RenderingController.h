// Design-time drawing for the path tool: line renderers for curves and markers for station points
// and tower positions.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {
class LineRenderer;
}

class RenderingController : public engine::Component {
    ENGINE_COMPONENT("RenderingController")
public:
    const engine::Prefab* renderPrefabs = nullptr;          ///< line template; a bare line when none
    const engine::Prefab* stationPrefabs = nullptr;         ///< station-point marker template
    const engine::Prefab* stationPositionPrefabs = nullptr; ///< tower-position marker template
    engine::Transform* canvas = nullptr;                    ///< parent of the markers; no markers without it
    std::vector<engine::GameObject*> stationPostionList;    ///< tower-position markers placed

    /// A new line renderer under this object.
    engine::LineRenderer* AddRenderPrefabs();
    /// A station marker at `path` under the canvas (none without a canvas).
    engine::GameObject* AddRenderPrefabs(engine::Vector2 path);
    /// A tower-position marker at `path` under the canvas, remembered in stationPostionList.
    engine::GameObject* AddStationPositionRenderPrefabs(engine::Vector2 path);
    void RemoveAllStationPositionRenderPrefabs();
    /// Destroys the markers under the canvas that stand exactly at `path`.
    void RemoveRenderStationPrefabs(engine::Vector2 path);
    /// Destroys everything under the canvas.
    void CleanStationRenderer();
    /// Destroys every line under this object, everything under the canvas and the tower markers.
    void CleanLineRenderer();

    /// Settings: "renderPrefabs", "stationPrefabs", "stationPositionPrefabs" (template paths) and
    /// "canvas" (path of the marker parent below this object).
    void Configure(const engine::Settings& settings) override;
    void Awake() override;

private:
    engine::GameObject* AddMarker(const engine::Prefab* prefab, engine::Vector2 path, const char* fallbackName);
    std::string canvasPath_;
};
