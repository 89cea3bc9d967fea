// Sprite colour styles. A Loop round always heads for EndColor, in either direction.
#include "ui/widgets/LumoTweenSpriteColor.h"

#include "engine/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"

// Blends a sprite renderer between two full colours, alpha included. PlayForward and PlayReverse
// record the direction and call SetColor with the colours in that order, and RunStyle sequences
// the steps. Without a renderer at DoAwake, plays do nothing and GetAlpha gives 0.
float LumoTweenSpriteColor::GetAlpha() const { return _sprite ? _sprite->color.a : 0.0f; }

void LumoTweenSpriteColor::DoAwake() { _sprite = GetComponent<engine::SpriteRenderer>(); }

void LumoTweenSpriteColor::PlayForward() {
    Forward = true;
    SetColor(StartColor, EndColor, durtion, style);
}

void LumoTweenSpriteColor::PlayReverse() {
    Forward = false;
    SetColor(EndColor, StartColor, durtion, style);
}

void LumoTweenSpriteColor::EndValue() {
    // The end colour alone is captured; StartColor has no capture here and comes from the settings
    // or direct assignment.
    if (_sprite) EndColor = _sprite->color;
}

void LumoTweenSpriteColor::SetColor(engine::Color from, engine::Color to, float animTime, Style s) {
    if (!_sprite) return;
    engine::SpriteRenderer* sr = _sprite;
    StyleSteps<engine::Color> steps{
        [sr](engine::Color c) { sr->color = c; },
        [sr, animTime](engine::Color c) { return engine::DOColor(sr, c, animTime); },
        [this, animTime](engine::Color f, engine::Color t, Style st) { SetColor(f, t, animTime, st); },
    };
    // Restart and return points are this call's `from`, so a reverse play with Repeatedly comes
    // back to EndColor.
    RunStyle<engine::Color>(s, from, to, EndColor, from, from, steps);
}

void LumoTweenSpriteColor::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    StartColor = engine::ReadColor(s, "StartColor", StartColor);
    EndColor = engine::ReadColor(s, "EndColor", EndColor);
    durtion = engine::ReadFloat(s, "durtion", durtion);
}
