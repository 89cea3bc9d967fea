// The super plane: flies one line of a tower of the furthest unlocked city once, drawing its route
// line quickly ahead of it, and earns nothing in flight; a tap on it opens its reward panel. At the
// end of its line it removes itself and starts the bonus timer again. Its object carries the tap
// collider and an empty sprite renderer in the plane layer, so a tap over a tower is the plane's.
// Its points are kept in world space: the plane lives under the map root's "SuperPlanePlane", not
// under a city, while the line's points are in the city's own frame.
#pragma once

#include <cstdint>
#include <string>

#include "common/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "state/PlaneItemData.h"
#include "state/SharedList.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class SuperPlaneItem : public engine::Component {
    ENGINE_COMPONENT("SuperPlaneItem")
public:
    engine::SpriteRenderer* currentSprite = nullptr;  ///< the child "IconSprite"
    engine::ParticleSystem* effect1 = nullptr;        ///< "effects_some"
    engine::ParticleSystem* effect2 = nullptr;        ///< "effects_some/effects_lizi"
    SharedList<engine::Vector2> pathVec;              ///< the line's points, in world space
    SharedList<std::int32_t> stationList;             ///< the line's station point indices
    int currentPathIndex = 0;                         ///< point being approached
    PlaneItemData _planeItemData;
    bool isFlying = false;
    engine::LineRenderer* planeTrail = nullptr;       ///< the route line, from pool "PlaneTrail"
    std::string LineName;
    float rot = 0.0f;                                 ///< scratch of the rotation (degrees about z)
    engine::Vector2 deltaPosition{};
    float angle = 0.0f;
    int currentPlaneTrailIndex = 1;                   ///< next route-line point
    float planeTarilTime = 0.01f;                     ///< seconds between two route-line points

    void InitPlaneItem(const PlaneItemData& planeItemData);
    void ChangeSuperPlaneIcon(int planeType);
    void MovePlane();
    /// Stops the plane and removes its route line; it stays where it is until the next InitPlaneItem.
    void ClearData();

    void Awake() override;
    void FixedUpdate() override;

    // Internal steps, public for the tests.
    void CheckHasEasyLine();
    void RequirePath(CommonWorkFlow::Callback<> _callback);
    void ArriveStation();
    void DoRotate(engine::Vector2 target);
    void MovePlaneTrail();
    void PaintPlaneTrail(int index, engine::Vector2 position);

private:
    void TakeOff();
    /// Changes whenever the plane is started or stopped, so a wait of an earlier flight does nothing.
    std::uint32_t life_ = 0;
};
