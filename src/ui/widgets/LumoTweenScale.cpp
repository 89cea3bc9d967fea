// Scale styles: Loop rounds restart at the round's start, Repeatedly comes back to it.
#include "ui/widgets/LumoTweenScale.h"

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

// Tweens the local scale between two stored values, with both directions sharing Scale and
// swapping its end points. RunStyle sequences the set, tween and replay steps by style. DoAwake
// must have stored the transform, or captures and plays do nothing.
void LumoTweenScale::DoAwake() { tr = transform(); }

void LumoTweenScale::PlayForward() { Scale(formScale, toScale, style); }

void LumoTweenScale::PlayReverse() { Scale(toScale, formScale, style); }

void LumoTweenScale::StartValue() {
    if (tr) formScale = tr->localScale();
}

void LumoTweenScale::EndValue() {
    if (tr) toScale = tr->localScale();
}

void LumoTweenScale::Scale(engine::Vector3 from, engine::Vector3 to, Style s) {
    if (!tr) return;
    engine::Transform* t = tr;
    const float time = animTime;
    StyleSteps<engine::Vector3> steps{
        [t](engine::Vector3 v) { t->SetLocalScale(v); },
        [t, time](engine::Vector3 v) { return engine::DOScale(t, v, time); },
        [this](engine::Vector3 f, engine::Vector3 v, Style st) { Scale(f, v, st); },
    };
    // Restart and return points are this call's `from`, not a fixed field: a reverse play from 2
    // to 1 with Repeatedly comes back to 2.
    RunStyle<engine::Vector3>(s, from, to, to, from, from, steps);
}

void LumoTweenScale::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    formScale = engine::ReadVector3(s, "formScale", formScale);
    toScale = engine::ReadVector3(s, "toScale", toScale);
    animTime = engine::ReadFloat(s, "animTime", animTime);
}
