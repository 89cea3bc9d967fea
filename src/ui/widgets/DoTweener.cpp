// The tween components' shared start-up and completion.
#include "ui/widgets/DoTweener.h"

#include "engine/Instantiate.h"

// Starts a component's tween by itself and reports the end of a Once run to listeners. Start and
// the first Update call PlayForward, which derived classes supply. Tweens go through Track, which
// keeps the latest one so that StopTween can kill it. A finished Once run calls OnComplete, which
// Awake points here unless something else was set before.
void DoTweener::TweenAnim() {
    OnCompleted.Invoke();
    OnCompleted.RemoveAllListeners();
}

void DoTweener::SetingTweener(engine::Tweener _tweener) {
    if (_tweener) _tweener.SetEase(easeStyle);
}

void DoTweener::Reset() {
    StartValue();
    EndValue();
}

DoTweener::Style DoTweener::StyleFromSettings(const engine::Settings& s, Style fallback) {
    auto it = s.find("style");
    if (it == s.end()) return fallback;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        // The bounds match the enum's values, so the cast gives a real style: 2 becomes
        // Repeatedly, 7 keeps the fallback.
        return v >= 0 && v <= 3 ? static_cast<Style>(v) : fallback;
    }
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "Once") return Style::Once;
        if (name == "Loop") return Style::Loop;
        if (name == "Repeatedly") return Style::Repeatedly;
        if (name == "PingPong") return Style::PingPong;
    }
    return fallback;
}

void DoTweener::Configure(const engine::Settings& s) {
    if (auto it = s.find("easeStyle"); it != s.end()) {
        // A name that is not recognised falls back to the current ease, which is passed along as
        // the default.
        if (it->is_string()) easeStyle = engine::EaseFromName(it->get<std::string>(), easeStyle);
        else if (it->is_number_integer()) easeStyle = engine::EaseFromName(std::to_string(it->get<int>()), easeStyle);
    }
    IsStartRun = engine::ReadBool(s, "IsStartRun", IsStartRun);
    style = StyleFromSettings(s, style);
}

void DoTweener::Awake() {
    if (!OnComplete) OnComplete = [this] { TweenAnim(); };
    DoAwake();
}

void DoTweener::Start() {
    DoStart();
    if (IsStartRun) PlayForward();
}

void DoTweener::Update() {
    // The play of Start runs again here, restarting from the start value (as the game always did).
    if (IsStartRun) {
        PlayForward();
        // Clearing the flag makes this the last automatic play; later frames skip the block.
        IsStartRun = false;
    }
}

void DoTweener::OnDestroy() { StopTween(); }

engine::Tweener DoTweener::Track(engine::Tweener t, std::function<void()> then) {
    SetingTweener(t);
    if (then) t.OnComplete(std::move(then));
    // A style made of several tweens replaces the handle at every link, so StopTween reaches the
    // one now running.
    current_ = t;
    return t;
}

void DoTweener::StopTween() {
    current_.Kill();
    current_ = {};
}

void DoTweener::CallComplete() {
    if (OnComplete) OnComplete();
}
