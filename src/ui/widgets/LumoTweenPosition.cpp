// Local position styles: Loop rounds restart at Form, Repeatedly comes back to Form.
#include "ui/widgets/LumoTweenPosition.h"

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

// Plays a local move between Form and To by handing Move the two points in the order of the play
// direction. Move supplies the steps and RunStyle sequences them by style, coming back into Move
// for further rounds. The transform kept by DoAwake must be there first, or captures and plays do
// nothing.
void LumoTweenPosition::DoAwake() { my = transform(); }

void LumoTweenPosition::PlayForward() { Move(Form, To, style); }

void LumoTweenPosition::PlayReverse() { Move(To, Form, style); }

void LumoTweenPosition::StartValue() {
    if (my) Form = my->localPosition();
}

void LumoTweenPosition::EndValue() {
    if (my) To = my->localPosition();
}

void LumoTweenPosition::Move(engine::Vector3 from, engine::Vector3 to, Style s) {
    if (!my) return;
    engine::Transform* t = my;
    const float time = MoveTime;
    StyleSteps<engine::Vector3> steps{
        [t](engine::Vector3 v) { t->SetLocalPosition(v); },
        [t, time](engine::Vector3 v) { return engine::DOLocalMove(t, v, time); },
        [this](engine::Vector3 f, engine::Vector3 v, Style st) { Move(f, v, st); },
    };
    // Loop restarts and Repeatedly returns use Form, not this call's `from`.
    RunStyle<engine::Vector3>(s, from, to, to, Form, Form, steps);
}

void LumoTweenPosition::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    Form = engine::ReadVector3(s, "Form", Form);
    To = engine::ReadVector3(s, "To", To);
    MoveTime = engine::ReadFloat(s, "MoveTime", MoveTime);
}
