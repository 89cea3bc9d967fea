// Base of the tween components: a component that animates one property of its own object between a
// configured start and end, in one of four styles, starting by itself when its object first runs.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"
#include "ui/widgets/OnCompleteEvent.h"

class DoTweener : public engine::Component {
    ENGINE_COMPONENT("DoTweener")
public:
    /// How the animation repeats.
    enum class Style : int32_t {
        Once = 0,        ///< start to end, then the completion event
        Loop = 1,        ///< start to end again and again
        Repeatedly = 2,  ///< start to end and back once, no completion event
        PingPong = 3,    ///< back and forth forever, from wherever it is
    };
    using DoTweenerComplete = std::function<void()>;

    engine::Ease easeStyle = engine::Ease::Linear;  ///< ease of every tween the component starts
    bool IsStartRun = true;                         ///< play forward when the object first runs
    Style style = Style::Once;
    OnCompleteEvent OnCompleted;                    ///< listeners of the end of a Once animation; each runs once
    DoTweenerComplete OnComplete;                   ///< what the tweens call on completion (TweenAnim)

    virtual void TweenAnim();
    virtual void DoAwake() {}
    virtual void DoStart() {}
    virtual void PlayForward() {}
    virtual void PlayReverse() {}
    /// Takes the property's current value as the start.
    virtual void StartValue() {}
    /// Takes the property's current value as the end.
    virtual void EndValue() {}
    virtual void SetAlpha(float /*startalpha*/, float /*alpha*/, float /*animTime*/, Style /*style*/) {}
    /// Gives a tween the component's ease.
    virtual void SetingTweener(engine::Tweener _tweener);
    virtual void InitLumoTweener() {}
    /// The editor's reset: start and end from the current value.
    void Reset();

    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static Style StyleFromSettings(const engine::Settings& s, Style fallback);
    /// The tween the component last started (the running link of its style).
    const engine::Tweener& currentTween() const { return current_; }

protected:
    /// What a member does to run a style over its property.
    template <class V> struct StyleSteps {
        std::function<void(V)> set;                   ///< puts the property
        std::function<engine::Tweener(V)> tweenTo;    ///< starts a tween toward a value
        std::function<void(V, V, Style)> again;       ///< runs a style again (next round)
    };
    /// Runs `s` from `from` to `to`. A Loop round tweens to `loopTarget` and the next starts at
    /// `loopFrom`; Repeatedly comes back to `backTo`. The members differ only in those three.
    template <class V> void RunStyle(Style s, V from, V to, V loopTarget, V loopFrom, V backTo, StyleSteps<V> steps) {
        StopTween();
        switch (s) {
        case Style::Once:
            steps.set(from);
            Track(steps.tweenTo(to), [this] { CallComplete(); });
            break;
        case Style::Loop:
            steps.set(from);
            Track(steps.tweenTo(loopTarget), [again = steps.again, loopFrom, to] { again(loopFrom, to, Style::Loop); });
            break;
        case Style::Repeatedly:
            steps.set(from);
            Track(steps.tweenTo(to), [this, tweenTo = steps.tweenTo, backTo] { Track(tweenTo(backTo), nullptr); });
            break;
        case Style::PingPong:
            Track(steps.tweenTo(to), [again = steps.again, from, to] { again(to, from, Style::PingPong); });
            break;
        }
    }
    /// Starts `t` as the component's tween: the ease, then `then` once it completes.
    engine::Tweener Track(engine::Tweener t, std::function<void()> then);
    /// Stops the running style before a new play, so a replay restarts instead of running twice.
    void StopTween();
    /// Calls OnComplete (the end of a Once animation).
    void CallComplete();

private:
    engine::Tweener current_;
};
