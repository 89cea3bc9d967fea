// The alpha fades' settings: both ends and the length of one tween.
#include "ui/widgets/LumoTweenAlphaBase.h"

#include "engine/Instantiate.h"

void LumoTweenAlphaBase::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    StartAlpha = engine::ReadFloat(s, "StartAlpha", StartAlpha);
    EndAlpha = engine::ReadFloat(s, "EndAlpha", EndAlpha);
    durtion = engine::ReadFloat(s, "durtion", durtion);
}
