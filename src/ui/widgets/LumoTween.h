// What the tween components share: one property of their own object tweened between a start and an
// end field, forward or in reverse, in the four styles, and the current value taken as either end. A
// member says where its property is, how to read, put and tween it, which fields hold its ends, and
// where its style's later rounds go when they do not go where the round went.
#pragma once

#include "engine/tween/Tweener.h"
#include "ui/widgets/DoTweener.h"

template <class V> class LumoTween : public DoTweener {
public:
    void PlayForward() override { Tween(StartField(), EndField(), Seconds(), style); }
    void PlayReverse() override { Tween(EndField(), StartField(), Seconds(), style); }
    void StartValue() override {
        if (HasProperty()) StartField() = Value();
    }
    void EndValue() override {
        if (HasProperty()) EndField() = Value();
    }

protected:
    /// Whether the property's object is there (looked up as the member looks it up).
    virtual bool HasProperty() = 0;
    virtual V Value() = 0;
    virtual void Put(V v) = 0;
    virtual engine::Tweener TweenTo(V v, float seconds) = 0;
    virtual V& StartField() = 0;
    virtual V& EndField() = 0;
    virtual float Seconds() const = 0;
    /// Where a Loop round heads (the round's end by default), where the next round starts (the
    /// round's start), and where Repeatedly comes back to (the round's start).
    virtual V LoopTarget(V to) { return to; }
    virtual V LoopFrom(V from) { return from; }
    virtual V BackTo(V from, V /*to*/) { return from; }

    /// Runs style `s` from `from` to `to`, each tween lasting `seconds`; nothing without the property.
    void Tween(V from, V to, float seconds, Style s) {
        if (!HasProperty()) return;
        StyleSteps<V> steps{
            [this](V v) { Put(v); },
            [this, seconds](V v) { return TweenTo(v, seconds); },
            [this, seconds](V f, V t, Style st) { Tween(f, t, seconds, st); },
        };
        RunStyle<V>(s, from, to, LoopTarget(to), LoopFrom(from), BackTo(from, to), steps);
    }
};
