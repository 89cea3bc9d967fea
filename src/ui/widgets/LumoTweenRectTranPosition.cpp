// Anchored position styles: Loop rounds restart at Form; Repeatedly tweens to its end a second time,
// so it stays there.
#include "ui/widgets/LumoTweenRectTranPosition.h"

#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

// Moves a canvas rectangle in three dimensions: x and y are its anchored position, z its local
// depth. Captures read that mix through Anchored3D, and Move writes it back in the same form, so
// captured end points can be played unchanged. RunStyle decides when the steps run, and later
// rounds come back through Move.
engine::Vector3 Anchored3D(const engine::RectTransform* t) {
    return {t->anchoredPosition.x, t->anchoredPosition.y, t->localPosition().z};
}

}  // namespace

void LumoTweenRectTranPosition::DoAwake() { my = rectTransform(); }

void LumoTweenRectTranPosition::PlayForward() { Move(Form, To, style); }

void LumoTweenRectTranPosition::PlayReverse() { Move(To, Form, style); }

void LumoTweenRectTranPosition::StartValue() {
    if (my) Form = Anchored3D(my);
}

void LumoTweenRectTranPosition::EndValue() {
    if (my) To = Anchored3D(my);
}

void LumoTweenRectTranPosition::Move(engine::Vector3 from, engine::Vector3 to, Style s) {
    if (!my) return;
    engine::RectTransform* t = my;
    const float time = MoveTime;
    StyleSteps<engine::Vector3> steps{
        [t](engine::Vector3 v) {
            // The anchored x and y are written before the local position is read, so that only z
            // is replaced in an up-to-date position.
            t->anchoredPosition = {v.x, v.y};
            engine::Vector3 p = t->localPosition();
            p.z = v.z;
            t->SetLocalPosition(p);
        },
        [t, time](engine::Vector3 v) {
            engine::Tweener tw = engine::DOAnchorPos3D(t, v, time);
            tw.SetUpdate(true);
            return tw;
        },
        [this](engine::Vector3 f, engine::Vector3 v, Style st) { Move(f, v, st); },
    };
    // The sixth argument, the point Repeatedly goes to next, is `to` here rather than Form.
    RunStyle<engine::Vector3>(s, from, to, to, Form, to, steps);
}

void LumoTweenRectTranPosition::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    Form = engine::ReadVector3(s, "Form", Form);
    To = engine::ReadVector3(s, "To", To);
    MoveTime = engine::ReadFloat(s, "MoveTime", MoveTime);
}
