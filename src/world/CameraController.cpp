// Camera drags, edge hints, city switches and the spring back.
#include "world/CameraController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"

// Drags the camera over a column of cities and decides when a drag becomes a city switch.
// InitCamera must fill `mapTransforms` before drags have an effect. Update sends a moving touch to
// TouchMove, which moves the camera, fades the hints and sets `isNext` or `isPrevious`. On release
// Update opens the chosen city, and TouchEnd then glides there over several frames, or springs
// back inside the current city's range.
void CameraController::Configure(const engine::Settings& s) {
    mapRootPath_ = engine::ReadString(s, "mapRoot", mapRootPath_);
    moveSpeed = engine::ReadFloat(s, "moveSpeed", moveSpeed);
    moveSpeedInPhone = engine::ReadFloat(s, "moveSpeedInPhone", moveSpeedInPhone);
    specialPositionY = engine::ReadFloat(s, "specialPositionY", specialPositionY);
}

void CameraController::Awake() {
    if (!mapRoot && !mapRootPath_.empty())
        if (engine::GameObject* obj = engine::GameObject::Find(mapRootPath_)) mapRoot = obj->GetComponent<MapRoot>();
}

engine::Vector3 CameraController::P() const { return transform()->position(); }

void CameraController::Place(float x, float y) { transform()->SetPosition({x, y, 0.0f}); }

// World point under the pointer, from the camera on this object or else the main one.
engine::Vector2 CameraController::PointerWorld() const {
    const engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return {};
    engine::Vector3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    return {w.x, w.y};
}

// Looks up by the game state's current city, not by `currentLevel`; null without a map or an
// entry, so callers test it.
PlaneController* CameraController::CurrentCityController() const {
    if (!mapRoot) return nullptr;
    auto it = mapRoot->_planeController.find(GameDataUtils::_currentGameCityData.currentCity);
    return it == mapRoot->_planeController.end() ? nullptr : it->second;
}

void CameraController::InitCamera(int _currentLevel) {
    // Replaces the configured vertical speed until a release or a drag through the middle range
    // sets it to `moveSpeedInPhone`.
    moveSpeed = 0.07f;
    if (mapTransforms.empty() && mapRoot) mapTransforms = mapRoot->gameObject()->GetComponentsInChildren<PlaneController>(true);
    vec2Distance = {2.0f, 2.4f};
    currentLevel = _currentLevel;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(mapTransforms.size())) return;
    engine::Vector3 c = mapTransforms[static_cast<std::size_t>(currentLevel)]->transform()->position();
    Place(P().x, c.y + 1.0f);
}

void CameraController::LerpCamera(int _currentLevel) {
    currentLevel = _currentLevel;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(mapTransforms.size())) return;
    engine::Vector3 c = mapTransforms[static_cast<std::size_t>(currentLevel)]->transform()->position();
    engine::Vector3 p = P();
    // One call moves at most 5 units: from y 2 towards a city at 10 the goal is 11, and the camera
    // stops at 7.
    engine::Vector3 to = engine::Vector3::MoveTowards(p, {p.x, c.y + 1.0f, 0.0f}, 5.0f);
    Place(to.x, to.y);
}

// True for a mostly sideways drag. A drag of (3, 1) has an angle of about 18 degrees and passes;
// (1, 3) has about 72 and does not. A zero drag counts as sideways.
bool CameraController::MoveRate() const {
    engine::Vector2 drag = lastPosition - firstPosition;
    float m = drag.Magnitude();
    // A zero vector has angle 0 with every axis, like the engine's angle.
    float angle = m < 1e-15f ? 0.0f : std::acos(std::clamp(drag.x / m, -1.0f, 1.0f)) * engine::math::Rad2Deg;
    return angle < 45.0f || angle > 135.0f;
}

void CameraController::Update() {
    const bool ratingOpen = GameDataUtils::isInUIEvaluatePanel;
    const bool mainOnTop = GameDataUtils::isInUIMain;
    if (engine::Input::GetMouseButtonDown(0)) {
        if (ratingOpen || !mainOnTop) return;
        if (engine::Input::touchCount() > 0 && engine::Input::IsPointerOverUI()) return;
        firstPosition = PointerWorld();
        lastPosition = firstPosition;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (ratingOpen) return;
        // Done before the main-screen test, so a slowed drag speed is reset even when another
        // panel is on top.
        moveSpeed = moveSpeedInPhone;
        if (!mainOnTop) return;
        if (PlaneController* pc = CurrentCityController()) {
            pc->BottomJumpCityToAlpha(0.0f);
            pc->TopJumpCityToAlpha(0.0f);
        }
        auto names = GameDataUtils::_cityNameDataList;
        int count = names ? static_cast<int>(names->size()) : 0;
        // The flag stays set here, because TouchEnd needs it to glide to the new city and clears
        // it on arrival.
        if (isNext && mapRoot && currentLevel + 1 < count) mapRoot->OpenCityStation((*names)[static_cast<std::size_t>(currentLevel + 1)]);
        if (isPrevious && mapRoot && currentLevel - 1 >= 0 && currentLevel - 1 < count)
            mapRoot->OpenCityStation((*names)[static_cast<std::size_t>(currentLevel - 1)]);
    }
    if (engine::Input::touchCount() > 0) {
        if (ratingOpen) return;
        if (engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved && mainOnTop) TouchMove();
    } else if (mainOnTop) {
        TouchEnd();
    }
}

void CameraController::TouchMove() {
    if (mapTransforms.empty() || isMoveing) return;
    lastPosition = PointerWorld();
    engine::Vector3 p0 = P();
    // Subtracting makes the map follow the finger. Sideways speed is fixed, while the vertical one
    // is the `moveSpeed` that the edges slow down.
    Place(p0.x - moveSpeedInPhone * engine::Input::GetAxis("Mouse X"), p0.y - moveSpeed * engine::Input::GetAxis("Mouse Y"));

    const int count = static_cast<int>(mapTransforms.size());
    const engine::Vector3 c = mapTransforms[static_cast<std::size_t>(currentLevel)]->transform()->position();
    const engine::Vector2 d = vec2Distance;
    PlaneController* hints = CurrentCityController();
    const bool hasNext = currentLevel < count - 1;
    float py = P().y;

    // Top edge.
    if (py > c.y + d.y) {
        if (!MoveRate()) moveSpeed = SlowSpeed();
        if (hasNext) {
            // Share of `offset` covered beyond the top edge: with the city at 0, the edge at 2.4
            // and an offset of 1, a camera at 2.9 gives 0.5.
            jumpCityAlpha = 1.0f - (c.y + d.y + offset - py) / offset;
            if (hints) hints->TopJumpCityToAlpha(jumpCityAlpha);
        }
    } else if (py > c.y + 0.8f) {
        jumpCityAlpha = 0.0f;
        if (hints) hints->TopJumpCityToAlpha(0.0f);
        moveSpeed = moveSpeedInPhone;
    }
    // Bottom edge.
    if (py < c.y + 0.8f) {
        if (!MoveRate()) moveSpeed = SlowSpeed();
        if (currentLevel > 0) {
            jumpCityAlpha = (c.y + 0.8f - py) / offset;
            if (hints) hints->BottomJumpCityToAlpha(jumpCityAlpha);
        }
    } else if (py < c.y + d.y) {
        jumpCityAlpha = 0.0f;
        if (hints) hints->BottomJumpCityToAlpha(0.0f);
        moveSpeed = moveSpeedInPhone;
    }
    // Next-city trigger.
    if (py >= c.y + d.y + offset && hasNext) {
        jumpCityAlpha = 1.0f;
        if (hints) hints->TopJumpCityToAlpha(1.0f);
        isNext = true;
    } else {
        isNext = false;
        // Slows the last third before the trigger, sideways drag or not: with the edge at 2.4 and
        // an offset of 3, from 4.4 up to 5.4.
        if (py >= c.y + d.y + offset / 1.5f) moveSpeed = SlowSpeed();
    }
    // Previous-city trigger.
    if (currentLevel > 0) {
        if (py <= c.y + 0.8f - offset) {
            jumpCityAlpha = 1.0f;
            if (hints) hints->BottomJumpCityToAlpha(1.0f);
            isPrevious = true;
        } else {
            isPrevious = false;
            if (py <= c.y + 0.8f - offset / 1.5f) moveSpeed = SlowSpeed();
        }
    } else {
        isPrevious = false;
        // The first city has no previous one; its lower limit is an absolute height, not one
        // relative to the city.
        if (py < specialPositionY) moveSpeed = SlowSpeed();
    }
    // Horizontal clamp.
    engine::Vector3 p = P();
    if (p.x > d.x) Place(d.x, p.y);
    p = P();
    if (p.x < -d.x) Place(-d.x, p.y);
}

void CameraController::TouchEnd() {
    if (mapTransforms.empty()) return;
    const float dt = engine::Time::deltaTime();
    const int count = static_cast<int>(mapTransforms.size());
    auto cityY = [&](int level) { return mapTransforms[static_cast<std::size_t>(level)]->transform()->position().y; };
    const float cy = cityY(currentLevel);
    const engine::Vector2 d = vec2Distance;
    auto lerpTo = [&](float y, float t) {
        engine::Vector3 p = P();
        engine::Vector3 to = engine::Vector3::Lerp(p, {p.x, y, 0.0f}, t);
        Place(to.x, to.y);
    };

    if (isNext && currentLevel + 1 < count) {
        isMoveing = true;
        float ny = cityY(currentLevel + 1);
        // Aims 0.1 beyond the arrival line, since a lerp by a fraction slows down as it nears its
        // goal and might otherwise take very long to arrive.
        lerpTo(ny + 1.1f, citySpeed * dt);
        if (P().y >= ny + 1.0f) {
            if (currentLevel < count - 1) ++currentLevel;
            // Drags are ignored while this is set, so it must be cleared on arrival.
            isMoveing = false;
            isNext = false;
        }
    } else if (P().y > cy + d.y) {
        lerpTo(cy + d.y, offsetSpeed * dt);
    }
    if (isPrevious && currentLevel - 1 >= 0) {
        isMoveing = true;
        float ry = cityY(currentLevel - 1);
        lerpTo(ry + 1.0f, citySpeed * dt);
        if (P().y <= ry + 1.1f) {
            if (currentLevel > 0) --currentLevel;
            isMoveing = false;
            isPrevious = false;
        }
    } else if ((currentLevel > 0 && P().y < cy + 0.8f) || (currentLevel == 0 && P().y < specialPositionY)) {
        // The goal lies above the 0.8 edge, so the camera crosses that edge and the spring stops
        // there for cities after the first.
        lerpTo(cy + 1.1f, offsetSpeed * dt);
    }
}
