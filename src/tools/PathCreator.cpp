// The edited curve starts as one segment at the object's place.
#include "tools/PathCreator.h"

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "tools/RenderingController.h"

// Takes the local position, not the world one, and drops z because the curve is 2D. The whole path
// is replaced, so edits made before this call are lost.
void PathCreator::CreatePath() {
    engine::Vector3 at = transform()->localPosition();
    path = CurvesPath(engine::Vector2{at.x, at.y});
}

void PathCreator::Awake() {
    // Runs on waking, so a recovered curve has to be loaded after this point.
    CreatePath();
    if (!_renderController) _renderController = GetComponent<RenderingController>();
}

// Each read passes the field's present value as its fallback, so the defaults in the class stay
// the single source.
void PathCreator::Configure(const engine::Settings& settings) {
    anchorCol = engine::ReadColor(settings, "anchorCol", anchorCol);
    controlCol = engine::ReadColor(settings, "controlCol", controlCol);
    segmentCol = engine::ReadColor(settings, "segmentCol", segmentCol);
    selectedSegmentCol = engine::ReadColor(settings, "selectedSegmentCol", selectedSegmentCol);
    anchorDiameter = engine::ReadFloat(settings, "anchorDiameter", anchorDiameter);
    controlDiameter = engine::ReadFloat(settings, "controlDiameter", controlDiameter);
    displayControlPoints = engine::ReadBool(settings, "displayControlPoints", displayControlPoints);
    isShowPointNum = engine::ReadBool(settings, "isShowPointNum", isShowPointNum);
}
