// Scale styles: Loop rounds restart at the round's start, Repeatedly comes back to it.
#include "ui/widgets/LumoTweenScale.h"

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

// Gives the tween base the object's local scale to work on: Value reads it, Put sets it at once
// and TweenTo animates it. All three dereference the transform without a check, so DoAwake has to
// run before them.
void LumoTweenScale::DoAwake() { tr = transform(); }

engine::Vector3 LumoTweenScale::Value() { return tr->localScale(); }

void LumoTweenScale::Put(engine::Vector3 v) { tr->SetLocalScale(v); }

engine::Tweener LumoTweenScale::TweenTo(engine::Vector3 v, float seconds) { return engine::DOScale(tr, v, seconds); }

void LumoTweenScale::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    formScale = engine::ReadVector3(s, "formScale", formScale);
    toScale = engine::ReadVector3(s, "toScale", toScale);
    animTime = engine::ReadFloat(s, "animTime", animTime);
}
