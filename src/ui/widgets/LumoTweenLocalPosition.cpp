// Local position styles: Loop rounds restart at Form, Repeatedly comes back to Form.
#include "ui/widgets/LumoTweenLocalPosition.h"

#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

// Keeps the object's transform from DoAwake, then turns both play directions into one Move call
// with the end points swapped. Move hands RunStyle three callbacks: set a position, start a tween,
// and play another round by calling Move again. While `my` is null, captures and plays do nothing.
void LumoTweenLocalPosition::DoAwake() { my = transform(); }

engine::Vector3 LumoTweenLocalPosition::Value() { return my->localPosition(); }

void LumoTweenLocalPosition::Put(engine::Vector3 v) { my->SetLocalPosition(v); }

engine::Tweener LumoTweenLocalPosition::TweenTo(engine::Vector3 v, float seconds) { return engine::DOLocalMove(my, v, seconds); }
