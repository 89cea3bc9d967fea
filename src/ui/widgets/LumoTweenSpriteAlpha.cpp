// Sprite alpha styles; red, green and blue stay as they are.
#include "ui/widgets/LumoTweenSpriteAlpha.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"

// Works on the alpha of the sprite renderer that DoAwake looks up. GetAlpha and StartValue accept
// a missing renderer, while Value and Put dereference it and need HasProperty to hold first.
float LumoTweenSpriteAlpha::GetAlpha() const { return _sprite ? _sprite->color.a : 0.0f; }

void LumoTweenSpriteAlpha::DoAwake() { _sprite = GetComponent<engine::SpriteRenderer>(); }

void LumoTweenSpriteAlpha::StartValue() {
    if (!_sprite) return;
    // Replaces any ends that Configure had read.
    StartAlpha = EndAlpha = _sprite->color.a;
}

float LumoTweenSpriteAlpha::Value() { return _sprite->color.a; }

void LumoTweenSpriteAlpha::Put(float a) { _sprite->color.a = a; }

engine::Tweener LumoTweenSpriteAlpha::TweenTo(float a, float seconds) { return engine::DOFade(_sprite, a, seconds); }
