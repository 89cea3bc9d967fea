// Super plane flight: the line choice, the take-off, the flight at a fixed speed, the route line and
// the end of the line.
#include "world/SuperPlaneItem.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/PathStep.h"
#include "world/PlaneController.h"
#include "world/PlaneItem.h"
#include "world/WorldHelpers.h"

using worldhelpers::Scheduler;
using worldhelpers::ChildComponent;
using worldhelpers::RouteLineDraws;
using worldhelpers::TowerList;

namespace {

// MovePlaneTrail schedules itself under this key so that ClearData can cancel the pending step by
// name.
constexpr const char* kTrailKey = "MoveSuperPlaneTrail";

}  // namespace

void SuperPlaneItem::Awake() {
    currentSprite = ChildComponent<engine::SpriteRenderer>(transform(), "IconSprite");
    effect1 = ChildComponent<engine::ParticleSystem>(transform(), "effects_some");
    effect2 = ChildComponent<engine::ParticleSystem>(transform(), "effects_some/effects_lizi");
}

// A plane still in flight must go through ClearData first, because CheckHasEasyLine ignores a
// flying plane and the new record would then be stored without a new line. planeTrail has to be
// set before this call too: the first route-line point is painted within it.
void SuperPlaneItem::InitPlaneItem(const PlaneItemData& planeItemData) {
    ++life_;
    _planeItemData = planeItemData;
    currentPlaneTrailIndex = 1;
    CheckHasEasyLine();
}

void SuperPlaneItem::ChangeSuperPlaneIcon(int /*planeType*/) {
    if (currentSprite && GameController::_instance) currentSprite->sprite = GameController::_instance->superPlaneSprite;
}

void SuperPlaneItem::CheckHasEasyLine() {
    if (isFlying) return;
    RequirePath([this] { TakeOff(); });
}

// Every failed check returns before the callback and the wait, so a plane without a usable line
// keeps its place and isFlying stays false.
void SuperPlaneItem::RequirePath(CommonWorkFlow::Callback<> _callback) {
    GameController* gc = GameController::_instance;
    MapRoot* root = gc ? gc->_MapRoot : nullptr;
    PlaneController* c = root ? root->ControllerOf(_planeItemData.currentCity) : nullptr;
    if (!c) return;
    const int tower = _planeItemData.currentStationID;
    // A free line first; a line in flight is shared with its plane rather than not flying at all.
    SharedList<std::string> names = TowerList(c->deblockLineNameList, tower);
    if (!names || names->empty()) names = TowerList(c->flyingLineNameList, tower);
    if (!names || names->empty()) {
        engine::Log::Warning("tower " + std::to_string(tower) + " of " + _planeItemData.currentCity +
                             " has no line: the super plane stays parked");
        return;
    }
    const std::string name = (*names)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names->size())))];
    const PathVec2* line = nullptr;
    if (c->_currentPlanePath)
        if (auto it = c->_currentPlanePath->find(name); it != c->_currentPlanePath->end()) line = &it->second;
    // Two points are the minimum because TakeOff reads point 0 as the start and point 1 as the
    // first heading.
    if (!line || !line->path || line->path->size() < 2) {
        engine::Log::Error("flight line " + name + " of " + _planeItemData.currentCity +
                           " has no path file with at least two points: the super plane stays parked");
        return;
    }
    if (gc) gc->DoScale(transform(), GameDataUtils::superPlaneScale, 0.5f, nullptr);
    LineName = name;
    // The line's points are in its city's frame, the frame of the city's planes.
    engine::Transform* frame = c->transform()->Find("PlaneParent");
    if (!frame) frame = c->transform();
    // A new list is filled, since writing world positions into the line's own path would change it
    // for whoever else uses that line.
    pathVec = MakeSharedList<engine::Vector2>();
    for (const engine::Vector2& p : *line->path) pathVec->push_back(frame->TransformPoint({p.x, p.y, 0.0f}));
    stationList = line->stationList;
    // TakeOff runs here and indexes pathVec without a check, so the points must be in place by
    // now.
    if (_callback) _callback();
    MovePlaneTrail();
    // The wait has no key to cancel it by, so it carries the life it began in. If ClearData or
    // InitPlaneItem runs within the 0.5 s, life_ has moved on and the old wait leaves isFlying
    // alone. The wait is as long as the scaling above, and the route line gets its head start
    // meanwhile.
    const std::uint32_t life = life_;
    if (LogicScheduler* s = Scheduler())
        s->Schedule(
            [this, life] {
                if (life == life_) isFlying = true;
            },
            0.5f, "");
}

// The plane is put on point 0, so the point to approach is already 1.
void SuperPlaneItem::TakeOff() {
    currentPathIndex = 1;
    const engine::Vector2 start = (*pathVec)[0];
    transform()->SetPosition({start.x, start.y, 0.0f});
    DoRotate((*pathVec)[1]);
    if (effect1) effect1->Play();
    if (effect2) effect2->Play();
}

void SuperPlaneItem::FixedUpdate() {
    if (isFlying) MovePlane();
}

void SuperPlaneItem::MovePlane() {
    // Position is read and written in world space to match pathVec, and z is carried over
    // unchanged.
    const engine::Vector3 p = transform()->position();
    // Always its own speed: the boosts do not hurry the super plane.
    const std::optional<PathStep> step = StepAlongPath(pathVec, currentPathIndex, {p.x, p.y}, _planeItemData.currentSpeed);
    if (!step) return;
    transform()->SetPosition({step->position.x, step->position.y, p.z});
    if (!step->reached) return;
    // Turning comes after the move because DoRotate measures the direction from where the plane
    // now stands.
    DoRotate(step->target);
    ++currentPathIndex;
    // With 5 points the index runs from 1 to 4, and reaching point 4 makes it 5, which ends the
    // flight.
    if (currentPathIndex >= static_cast<int>(pathVec->size())) {
        ArriveStation();
        currentPathIndex = 0;
    }
}

// The finished plane is cleared before the timer for the next one starts. Without a map root only
// the effects stop.
void SuperPlaneItem::ArriveStation() {
    if (effect1) effect1->Stop();
    if (effect2) effect2->Stop();
    MapRoot* root = GameController::_instance ? GameController::_instance->_MapRoot : nullptr;
    if (!root) return;
    root->ClearSuperPlaneItem();
    root->LoopSuperPlaneBuffAppearTime();
}

void SuperPlaneItem::DoRotate(engine::Vector2 target) {
    const engine::Vector3 p = transform()->position();
    deltaPosition = target - engine::Vector2{p.x, p.y};
    if (deltaPosition.SqrMagnitude() == 0.0f) return;  // no direction: keep the heading
    // VectorAngle has no sign, so the side comes from x: a target straight right gives 90 and is
    // turned to -90, one straight left stays at 90. Zero degrees is facing up.
    angle = PlaneItem::VectorAngle(deltaPosition, {0.0f, 1.0f});
    if (deltaPosition.x > 0.0f) angle = -angle;
    rot = angle;
    transform()->SetEulerZ(angle);
}

// Draws one point and schedules the next, until the index reaches the size of the path. With 4
// points, vertices 0, 1 and 2 receive points 1, 2 and 3; point 0, where the plane starts, is not
// drawn. The index advances even when PaintPlaneTrail skips a point.
void SuperPlaneItem::MovePlaneTrail() {
    if (!pathVec || currentPlaneTrailIndex >= static_cast<int>(pathVec->size())) return;
    PaintPlaneTrail(currentPlaneTrailIndex - 1, (*pathVec)[static_cast<std::size_t>(currentPlaneTrailIndex)]);
    ++currentPlaneTrailIndex;
    if (LogicScheduler* s = Scheduler()) s->Schedule([this] { MovePlaneTrail(); }, planeTarilTime, kTrailKey);
}

void SuperPlaneItem::PaintPlaneTrail(int index, engine::Vector2 position) {
    if (!planeTrail || !RouteLineDraws(stationList, index)) return;
    // The count grows first so that the vertex at index exists when it is set.
    planeTrail->SetPositionCount(index + 1);
    planeTrail->SetPosition(index, {position.x, position.y, 0.0f});
}

// Both pending waits end here, each in its own way: the new life_ disarms the take-off wait, and
// the key removes the next route-line step. Without the latter, a step left over would go on
// drawing into the emptied line.
void SuperPlaneItem::ClearData() {
    if (effect1) effect1->Stop();
    if (effect2) effect2->Stop();
    isFlying = false;
    ++life_;
    if (LogicScheduler* s = Scheduler()) s->UnSchedule(kTrailKey);
    if (planeTrail) planeTrail->positions.clear();
    currentPlaneTrailIndex = 1;
}
