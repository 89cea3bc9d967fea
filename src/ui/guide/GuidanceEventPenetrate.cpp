// The rectangular hole's touch filter.
#include "ui/guide/GuidanceEventPenetrate.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"

// Converts the touch to the target's local space and returns false inside its rectangle, letting
// it through; without a target or a conversion the mask blocks.
bool GuidanceEventPenetrate::IsRaycastLocationValid(engine::Vector2 sp, engine::Camera* /*eventCamera*/) {
    if (!_targetImage) return true;
    engine::Vector2 local;
    auto* rt = _targetImage->rectTransform();
    if (!rt || !engine::ScreenToLocal(*_targetImage->gameObject(), sp, local)) return true;
    return !rt->rect().Contains(local);
}
