// Sprite colour styles. A Loop round always heads for EndColor, in either direction.
#include "ui/widgets/LumoTweenSpriteColor.h"

#include "engine/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"

// Tweens all four channels of the sprite renderer found in DoAwake, so a fade and a tint run as
// one tween. GetAlpha answers 0 without a renderer; Value and Put need one.
float LumoTweenSpriteColor::GetAlpha() const { return _sprite ? _sprite->color.a : 0.0f; }

void LumoTweenSpriteColor::DoAwake() { _sprite = GetComponent<engine::SpriteRenderer>(); }

void LumoTweenSpriteColor::PlayForward() {
    // Set before the base call, so code that runs during it already sees the new direction.
    Forward = true;
    LumoTween::PlayForward();
}

void LumoTweenSpriteColor::PlayReverse() {
    Forward = false;
    LumoTween::PlayReverse();
}

engine::Color LumoTweenSpriteColor::Value() { return _sprite->color; }

// Overwrites alpha along with red, green and blue.
void LumoTweenSpriteColor::Put(engine::Color c) { _sprite->color = c; }

engine::Tweener LumoTweenSpriteColor::TweenTo(engine::Color c, float seconds) { return engine::DOColor(_sprite, c, seconds); }

void LumoTweenSpriteColor::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    StartColor = engine::ReadColor(s, "StartColor", StartColor);
    EndColor = engine::ReadColor(s, "EndColor", EndColor);
    durtion = engine::ReadFloat(s, "durtion", durtion);
}
