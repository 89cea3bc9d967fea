// A guide overlay's circular spotlight: the mask shrinks onto a target rectangle, touches inside it
// fall through and outside it are blocked, and for 0.6 s after arming every touch is blocked.
#pragma once

#include <array>
#include <memory>

#include "common/Callback.h"
#include "engine/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {
class Canvas;
class Camera;
class RectTransform;
struct Material;
}  // namespace engine

class CircleGuidanceController : public engine::Component, public engine::ICanvasRaycastFilter {
    ENGINE_COMPONENT("CircleGuidanceController")
public:
    engine::Canvas* canvas = nullptr;
    engine::Camera* _camera = nullptr;
    std::array<engine::Vector3, 4> _corners{};
    engine::Vector2 _center{};               ///< canvas position of the target's centre
    float _radius = 0.0f;                    ///< the target circle
    std::shared_ptr<engine::Material> _material;  ///< the mask image's material, taken at creation
    float _currentRadius = 0.0f;             ///< the radius drawn now
    float _shrinkTime = 0.2f;
    float _shrinkVelocity = 0.0f;
    bool OpenAnimation = false;              ///< the shrink is running
    bool isTouch = true;                     ///< the mask is idle
    engine::RectTransform* _targetRect = nullptr;
    bool _isOutOfTargetImage = false;        ///< the last filtered point was outside the target
    CommonWorkFlow::Callback<> hasClick, notClick;
    float ClickCD = 0.0f;                    ///< seconds since the mask was armed
    float waitCD = 0.6f;

    engine::RectTransform* targetRect() const { return _targetRect; }
    bool IsonTargetImage() const { return _isOutOfTargetImage; }
    void SetIsonTargetImage(bool v) { _isOutOfTargetImage = v; }
    void NotClick(CommonWorkFlow::Callback<> cb) { notClick = std::move(cb); }
    void HasClick(CommonWorkFlow::Callback<> cb) { hasClick = std::move(cb); }
    bool IsTouch() const { return isTouch; }

    /// Arms the mask on a rectangle.
    void InitTargetSize(engine::RectTransform* _tarRect);
    /// A world point taken as a screen point, in the canvas rectangle's local space.
    engine::Vector2 WorldToCanvasPos(engine::Canvas* _canvas, engine::Vector3 world);
    bool IsRaycastLocationValid(engine::Vector2 sp, engine::Camera* eventCamera) override;

    void Awake() override;
    void Update() override;

private:
    /// Closes the panel the mask stands on when neither callback is set.
    void Fallback();
};
