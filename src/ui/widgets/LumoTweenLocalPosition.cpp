// Local position styles: Loop rounds restart at Form, Repeatedly comes back to Form.
#include "ui/widgets/LumoTweenLocalPosition.h"

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

// Keeps the object's transform from DoAwake, then turns both play directions into one Move call
// with the end points swapped. Move hands RunStyle three callbacks: set a position, start a tween,
// and play another round by calling Move again. While `my` is null, captures and plays do nothing.
void LumoTweenLocalPosition::DoAwake() { my = transform(); }

void LumoTweenLocalPosition::PlayForward() { Move(Form, To, style); }

void LumoTweenLocalPosition::PlayReverse() { Move(To, Form, style); }

void LumoTweenLocalPosition::StartValue() {
    if (my) Form = my->localPosition();
}

void LumoTweenLocalPosition::EndValue() {
    if (my) To = my->localPosition();
}

void LumoTweenLocalPosition::Move(engine::Vector3 from, engine::Vector3 to, Style s) {
    if (!my) return;
    engine::Transform* t = my;
    // Copied for this round's tween; a changed MoveTime counts from the next Move.
    const float time = MoveTime;
    StyleSteps<engine::Vector3> steps{
        [t](engine::Vector3 v) { t->SetLocalPosition(v); },
        [t, time](engine::Vector3 v) { return engine::DOLocalMove(t, v, time); },
        [this](engine::Vector3 f, engine::Vector3 v, Style st) { Move(f, v, st); },
    };
    // Form is both restart and return point, whatever the play direction.
    RunStyle<engine::Vector3>(s, from, to, to, Form, Form, steps);
}

void LumoTweenLocalPosition::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    Form = engine::ReadVector3(s, "Form", Form);
    To = engine::ReadVector3(s, "To", To);
    MoveTime = engine::ReadFloat(s, "MoveTime", MoveTime);
}
