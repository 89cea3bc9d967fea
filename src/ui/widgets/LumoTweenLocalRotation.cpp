// Rotation styles: Loop rounds restart at Form, Repeatedly comes back to Form.
#include "ui/widgets/LumoTweenLocalRotation.h"

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

// Turns the object about z through one Rotate call for either direction, with RunStyle choosing
// how rounds follow each other. Tweens that Rotate starts are stored in `mtweener`, which
// PlayForward tests first. While `my` is null, captures and plays do nothing.
void LumoTweenLocalRotation::DoAwake() { my = transform(); }

void LumoTweenLocalRotation::PlayForward() {
    if (!mtweener) Rotate(Form, To, style);
}

// Has no `mtweener` test, so it can be called again, and the tween it stores counts against a
// later PlayForward.
void LumoTweenLocalRotation::PlayReverse() { Rotate(To, Form, style); }

void LumoTweenLocalRotation::StartValue() {
    // x and y are set to 0 because the start step applies z alone.
    if (my) Form = {0.0f, 0.0f, my->eulerZ()};
}

void LumoTweenLocalRotation::EndValue() {
    if (my) To = {0.0f, 0.0f, my->eulerZ()};
}

void LumoTweenLocalRotation::Rotate(engine::Vector3 from, engine::Vector3 to, Style s) {
    if (!my) return;
    engine::Transform* t = my;
    const float time = MoveTime;
    StyleSteps<engine::Vector3> steps{
        [t](engine::Vector3 e) { t->SetEulerZ(e.z); },
        [this, t, time](engine::Vector3 e) { return mtweener = engine::DORotate(t, e, time); },
        [this](engine::Vector3 f, engine::Vector3 e, Style st) { Rotate(f, e, st); },
    };
    RunStyle<engine::Vector3>(s, from, to, to, Form, Form, steps);
}

void LumoTweenLocalRotation::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    Form = engine::ReadVector3(s, "Form", Form);
    To = engine::ReadVector3(s, "To", To);
    MoveTime = engine::ReadFloat(s, "MoveTime", MoveTime);
}
