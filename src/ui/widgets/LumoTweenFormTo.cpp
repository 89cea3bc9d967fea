// The Form, To and MoveTime settings.
#include "ui/widgets/LumoTweenFormTo.h"

#include "engine/Instantiate.h"

// Hands the settings to DoTweener first, then reads both ends and the duration, passing each
// field's present value along.
void LumoTweenFormTo::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    Form = engine::ReadVector3(s, "Form", Form);
    To = engine::ReadVector3(s, "To", To);
    MoveTime = engine::ReadFloat(s, "MoveTime", MoveTime);
}
