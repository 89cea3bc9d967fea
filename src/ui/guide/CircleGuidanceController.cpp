// The circular spotlight's arming, shrink, press handling and touch filter.
#include "ui/guide/CircleGuidanceController.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "ui/framework/BaseView.h"

namespace {

// Drives a round spotlight that closes in on a target rectangle and sorts presses into those on
// the target and those outside it. InitTargetSize arms it: it measures the target, writes the
// centre and a starting radius to the image's material and starts the shrink. Update then counts
// the waiting time, handles presses and shrinks the radius. IsRaycastLocationValid leaves its
// verdict in _isOutOfTargetImage, and Update picks the callback from it.
float Distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Critically damped approach of `target`, as a spring that settles in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower bound keeps the division below from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A close approximation of e^-x. With current 500, target 100, no velocity, smoothTime 0.5 and
    // dt 0.1, x is 0.4, this is about 0.67 and the result about 475.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // True when the step reached or passed the target from the side it started on; stopping there
    // with no velocity prevents swinging back and forth.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Canvas-space corners of a rectangle, unrotated: bottom-left, top-left, top-right, bottom-right.
bool CanvasCorners(engine::RectTransform& rt, std::array<engine::Vector2, 4>& out) {
    engine::Canvas* canvas = nullptr;
    engine::Affine2D m;
    // The rotation is taken off only for the measurement and is put back before the failure
    // return, so the target is left as it was either way.
    const float rotation = rt.localEulerZ();
    rt.SetLocalEulerZ(0.0f);
    const bool ok = engine::CanvasFromLocal(*rt.gameObject(), canvas, m);
    rt.SetLocalEulerZ(rotation);
    if (!ok) return false;
    const engine::Rect r = rt.rect();
    out = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
    return true;
}

}  // namespace

void CircleGuidanceController::Awake() {
    if (auto* image = GetComponent<engine::Image>()) {
        if (!image->material) image->material = std::make_shared<engine::Material>();
        _material = image->material;
    }
}

// Arming again also revives a mask that an earlier press on the target had stopped, and restarts
// the waiting time.
void CircleGuidanceController::InitTargetSize(engine::RectTransform* _tarRect) {
    isTouch = false;
    ClickCD = 0.0f;
    if (!canvas) {
        engine::Transform* p = transform()->parent();
        engine::Transform* gp = p ? p->parent() : nullptr;
        if (gp) {
            canvas = gp->gameObject()->GetComponent<engine::Canvas>();
            _camera = gp->gameObject()->GetComponent<engine::Camera>();
        }
    }
    _targetRect = _tarRect;
    OpenAnimation = true;
    std::array<engine::Vector2, 4> c{};
    if (!_targetRect || !CanvasCorners(*_targetRect, c)) return;
    for (std::size_t i = 0; i < 4; ++i) _corners[i] = {c[i].x, c[i].y, 0.0f};
    // Half the diagonal, so the circle encloses the whole rectangle: a 300 by 400 target gives a
    // radius of 250.
    _radius = Distance(c[0], c[2]) / 2.0f;
    _center = {c[0].x + (c[3].x - c[0].x) / 2.0f, c[0].y + (c[1].y - c[0].y) / 2.0f};
    if (_material) _material->vectors["_Center"] = {_center.x, _center.y, 0.0f};
    if (canvas) {
        const engine::Rect r = canvas->CanvasRect();
        const engine::Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        // The shrink starts at the farthest canvas corner, so the circle first covers the whole
        // canvas. On a 1920 by 1080 canvas centred on the origin, a target centred at (100, 0)
        // starts at about 1190.
        _currentRadius = 0.0f;
        for (const auto& k : corners) _currentRadius = std::max(_currentRadius, Distance(_center, k));
    }
    if (_material) _material->floats["_Slider"] = _currentRadius;
}

engine::Vector2 CircleGuidanceController::WorldToCanvasPos(engine::Canvas* _canvas, engine::Vector3 world) {
    engine::Vector2 local;
    if (_canvas && engine::ScreenToLocal(*_canvas->gameObject(), {world.x, world.y}, local)) return local;
    return {world.x, world.y};
}

void CircleGuidanceController::Fallback() {
    // One callback is enough to turn this off: with only hasClick set, a press outside the target
    // does nothing.
    if (hasClick || notClick || !GameController::_instance) return;
    // The panel the mask stands on, wherever it stands: not whatever panel came up over it.
    if (auto* panel = gameObject()->GetComponentInParent<CommonWorkFlow::UIBase::BaseView>())
        GameController::_instance->ClosePanel(panel);
    else
        engine::Log::Warning("a guide mask without callbacks stands on no panel: nothing to close");
}

void CircleGuidanceController::Update() {
    if (isTouch) return;
    ClickCD += engine::Time::deltaTime();
    if (engine::Input::GetMouseButtonDown(0) && ClickCD >= waitCD) {
        if (_isOutOfTargetImage) {
            if (notClick) notClick();
            else Fallback();
        } else {
            // State is set before the callback runs, so a callback that calls InitTargetSize for
            // the next target does not have its fresh isTouch overwritten.
            ClickCD = 0.0f;
            isTouch = true;
            if (hasClick) hasClick();
            else Fallback();
        }
    }
    if (OpenAnimation) {
        const float next = SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, engine::Time::deltaTime());
        // The approach only creeps toward the target at the end, so a step under 0.001 counts as
        // arrived.
        if (std::abs(next - _currentRadius) < 0.001f) OpenAnimation = false;
        _currentRadius = next;
        if (_material) _material->floats["_Slider"] = _currentRadius;
    }
}

// True makes the mask take the press; false lets it through to what lies beneath. During the wait
// the mask takes everything and the last verdict stays unchanged. The test uses the target's
// rectangle, not the circle, so a press inside the circle but beside the rectangle counts as
// outside.
bool CircleGuidanceController::IsRaycastLocationValid(engine::Vector2 sp, engine::Camera* /*eventCamera*/) {
    if (ClickCD < waitCD || !_targetRect) return true;
    engine::Vector2 local;
    if (!engine::ScreenToLocal(*_targetRect->gameObject(), sp, local)) return true;
    _isOutOfTargetImage = !_targetRect->rect().Contains(local);
    return _isOutOfTargetImage;
}
