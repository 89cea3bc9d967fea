// Anchored position styles: the anchored position and the depth, tweened on unscaled time.
#include "ui/widgets/LumoTweenRectTranPosition.h"

#include "engine/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"

// Treats two properties as one vector: x and y are the anchored position, z the local depth.
// Value, Put and TweenTo share that layout and use the rectangle DoAwake stores.
void LumoTweenRectTranPosition::DoAwake() { my = rectTransform(); }

engine::Vector3 LumoTweenRectTranPosition::Value() { return {my->anchoredPosition.x, my->anchoredPosition.y, my->localPosition().z}; }

void LumoTweenRectTranPosition::Put(engine::Vector3 v) {
    my->anchoredPosition = {v.x, v.y};
    // Read back after the anchored position is set, so only z changes here.
    engine::Vector3 p = my->localPosition();
    p.z = v.z;
    my->SetLocalPosition(p);
}

engine::Tweener LumoTweenRectTranPosition::TweenTo(engine::Vector3 v, float seconds) {
    engine::Tweener tw = engine::DOAnchorPos3D(my, v, seconds);
    tw.SetUpdate(true);
    return tw;
}
