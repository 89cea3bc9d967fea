// The curve a designer edits in the scene, with the station points and tower positions marked on it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "tools/CurvesPath.h"

class RenderingController;

class PathCreator : public engine::Component {
    ENGINE_COMPONENT("PathCreator")
public:
    CurvesPath path{engine::Vector2{}};
    RenderingController* _renderController = nullptr;
    engine::Color anchorCol{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color controlCol{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color segmentCol{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color selectedSegmentCol{1.0f, 0.92f, 0.016f, 1.0f};
    float anchorDiameter = 4.0f;
    float controlDiameter = 2.0f;
    bool displayControlPoints = true;
    bool isShowPointNum = false;
    std::vector<engine::Vector2> stationPoints;    ///< where the line touches a tower, in flight order
    std::vector<engine::Vector2> stationPosition;  ///< tower-station positions of the city

    RenderingController* renderController() const { return _renderController; }
    void renderController(RenderingController* value) { _renderController = value; }

    /// A fresh one-segment curve centred on the object's local position.
    void CreatePath();
    /// The editor's reset of the component.
    void Reset() { CreatePath(); }

    void Awake() override;
    void Configure(const engine::Settings& settings) override;
};
