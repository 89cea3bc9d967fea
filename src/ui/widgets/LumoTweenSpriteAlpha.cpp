// Sprite alpha styles; red, green and blue stay as they are.
#include "ui/widgets/LumoTweenSpriteAlpha.h"

#include "engine/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"

// Fades a sprite renderer by writing its alpha channel alone. The play methods record the
// direction and pass the two alphas to SetAlpha in that order; RunStyle then sequences the steps.
// The renderer is looked up once in DoAwake, and without it plays do nothing and GetAlpha gives 0.
float LumoTweenSpriteAlpha::GetAlpha() const { return _sprite ? _sprite->color.a : 0.0f; }

void LumoTweenSpriteAlpha::DoAwake() { _sprite = GetComponent<engine::SpriteRenderer>(); }

void LumoTweenSpriteAlpha::PlayForward() {
    Forward = true;
    SetAlpha(StartAlpha, EndAlpha, durtion, style);
}

void LumoTweenSpriteAlpha::PlayReverse() {
    Forward = false;
    SetAlpha(EndAlpha, StartAlpha, durtion, style);
}

void LumoTweenSpriteAlpha::StartValue() {
    if (!_sprite) return;
    // Sets both ends, so call this before EndValue: captures at 0.3 and then 1 give a fade from
    // 0.3 to 1, while the opposite order loses the end.
    StartAlpha = EndAlpha = _sprite->color.a;
}

void LumoTweenSpriteAlpha::EndValue() {
    if (_sprite) EndAlpha = _sprite->color.a;
}

void LumoTweenSpriteAlpha::SetAlpha(float startalpha, float alpha, float animTime, Style s) {
    if (!_sprite) return;
    engine::SpriteRenderer* sr = _sprite;
    StyleSteps<float> steps{
        [sr](float a) { sr->color.a = a; },
        [sr, animTime](float a) { return engine::DOFade(sr, a, animTime); },
        [this, animTime](float f, float t, Style st) { SetAlpha(f, t, animTime, st); },
    };
    RunStyle<float>(s, startalpha, alpha, EndAlpha, startalpha, startalpha, steps);
}

void LumoTweenSpriteAlpha::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    StartAlpha = engine::ReadFloat(s, "StartAlpha", StartAlpha);
    EndAlpha = engine::ReadFloat(s, "EndAlpha", EndAlpha);
    durtion = engine::ReadFloat(s, "durtion", durtion);
}
