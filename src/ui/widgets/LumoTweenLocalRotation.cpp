// Rotation styles: Loop rounds restart at Form, Repeatedly comes back to Form.
#include "ui/widgets/LumoTweenLocalRotation.h"

#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

// Turns the object about z through one Rotate call for either direction, with RunStyle choosing
// how rounds follow each other. Tweens that Rotate starts are stored in `mtweener`, which
// PlayForward tests first. While `my` is null, captures and plays do nothing.
void LumoTweenLocalRotation::DoAwake() { my = transform(); }

void LumoTweenLocalRotation::PlayForward() {
    if (!mtweener) LumoTween::PlayForward();
}

engine::Vector3 LumoTweenLocalRotation::Value() { return {0.0f, 0.0f, my->eulerZ()}; }

void LumoTweenLocalRotation::Put(engine::Vector3 e) { my->SetEulerZ(e.z); }

engine::Tweener LumoTweenLocalRotation::TweenTo(engine::Vector3 e, float seconds) { return mtweener = engine::DORotate(my, e, seconds); }
