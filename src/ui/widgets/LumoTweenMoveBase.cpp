// The position tweens' settings: both ends and the length of one tween.
#include "ui/widgets/LumoTweenMoveBase.h"

#include "engine/Instantiate.h"

void LumoTweenMoveBase::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    Form = engine::ReadVector3(s, "Form", Form);
    To = engine::ReadVector3(s, "To", To);
    MoveTime = engine::ReadFloat(s, "MoveTime", MoveTime);
}
