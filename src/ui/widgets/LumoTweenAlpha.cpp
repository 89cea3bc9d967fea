// Canvas image alpha styles, and the hand-over to a text fade.
#include "ui/widgets/LumoTweenAlpha.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/widgets/LumoTweenTextAlpha.h"

namespace {

engine::Routine SwitchOffAfter(engine::Component* c, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    c->SetEnabled(false);
}

}  // namespace

// A miss is not kept: while the object has no image, each call looks again.
engine::Image* LumoTweenAlpha::sprite() {
    if (!_sprite) _sprite = GetComponent<engine::Image>();
    return _sprite;
}

// Reads the kept pointer without a lookup, so it gives 0 until sprite() has found the image.
float LumoTweenAlpha::GetAlpha() const { return _sprite ? _sprite->color.a : 0.0f; }

void LumoTweenAlpha::PlayForward() {
    // Set before the image check, because HandOverToText reads it to pick the text fade's
    // direction.
    Forward = true;
    if (!sprite()) { HandOverToText(); return; }
    LumoTween::PlayForward();
}

void LumoTweenAlpha::PlayReverse() {
    Forward = false;
    if (!sprite()) { HandOverToText(); return; }
    LumoTween::PlayReverse();
}

void LumoTweenAlpha::HandOverToText() {
    // Once only: the automatic start plays twice, and a second text fade would be a duplicate.
    if (handedOver_) return;
    StartCoroutine(SwitchOffAfter(this, 1.0f));
    auto* t = gameObject()->AddComponent<LumoTweenTextAlpha>();
    handedOver_ = t;
    // The settings go over before the play call below, which starts the fade from them.
    t->StartAlpha = StartAlpha;
    t->EndAlpha = EndAlpha;
    t->durtion = durtion;
    t->style = style;
    t->IsStartRun = IsStartRun;
    if (Forward) t->PlayForward();
    else t->PlayReverse();
}

// Moves the end too, unlike LumoTween: at alpha 0.4 both ends become 0.4.
void LumoTweenAlpha::StartValue() {
    if (!sprite()) return;
    StartAlpha = EndAlpha = _sprite->color.a;
}

// LumoTween calls HasProperty first, which fills _sprite, so Value, Put and TweenTo use it
// unchecked.
float LumoTweenAlpha::Value() { return _sprite->color.a; }

void LumoTweenAlpha::Put(float a) { _sprite->color.a = a; }

engine::Tweener LumoTweenAlpha::TweenTo(float a, float seconds) { return engine::DOFade(_sprite, a, seconds); }
