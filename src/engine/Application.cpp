// One frame: input, starts, sent messages, fixed steps, updates and routines, late updates, scene switch, drawing,
// end-of-frame routines, then the destroyed objects are freed.
#include "engine/Application.h"

#include "engine/Clock.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SendMessage.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// Advances the game in frames whose length the caller gives and nothing here measures. Run polls
// the window, calls RunFrame with one over the target rate, and paces the frames if asked. State
// is static and shared with the setters, so a quit or a new rate set during a frame takes effect
// at the next pass of the loop. Pause and focus are broadcast on a change only.
void Application::RunFrame(float seconds) {
    World& w = World::Get();
    Time::BeginFrame(seconds);
    Clock::Current().Advance(seconds);
    Input::BeginFrame();
    w.RunStarts();
    SendMessageQueue::DeliverPending();

    // Fixed steps catch up with game time, at most a third of a second per frame like the engine.
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // Time above the cap is dropped, not caught up later: with a step of 0.02, one frame runs at
    // most 16 steps.
    if (fixedAccumulator_ > 0.3333) fixedAccumulator_ = 0.3333;
    // The small tolerance lets a sum that rounding left just short of a step still run it in this
    // frame.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);
        w.RunFixedUpdate();
        Time::SetInFixedStep(false);
    }

    for (auto& hook : earlyHooks_) hook(Time::deltaTime());
    w.RunUpdate();
    w.RunLateUpdate();
    for (auto& hook : lateHooks_) hook(Time::deltaTime());
    SceneManager::Tick();
    if (display_) display_->Render();
    w.routines().TickEndOfFrame(Time::time(), Time::unscaledTime());
    w.FlushDestroyed();
}

void Application::Run(Display& display, int64_t maxFrames, bool paced) {
    FrameLoop loop(display, maxFrames, paced);
    while (loop.Step()) {
    }
    NotifyQuit();
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    World::Get().BroadcastPause(paused);
}

void Application::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    World::Get().BroadcastFocus(focused);
}

void Application::NotifyQuit() { World::Get().BroadcastQuit(); }

void Application::Reset() {
    World::Get().Clear();
    SendMessageQueue::Clear();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    quitRequested_ = false;
    exitCode_ = 0;
    fixedAccumulator_ = 0.0;
    paused_ = false;
    focused_ = true;
    targetFrameRate_ = 60;
    vSyncCount_ = 1;
    display_ = nullptr;
}

}  // namespace engine
