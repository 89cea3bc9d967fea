// Resuming routines: a routine runs until its next wait, the runner checks waits once a frame.
#include "engine/Routine.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// Drives coroutines from frame ticks: the timed waits store an absolute deadline in the promise,
// and the runner resumes a routine once its wait is met. Start() runs a routine to its first wait
// and lists it; Tick() and TickEndOfFrame() pass that list through Run(), which calls Advance() on
// each entry. Stopping only marks the entry, and Run() destroys marked coroutines after its loop,
// so a routine can stop itself while it is running. Deadlines come from Time, so the times given
// to the ticks must be on the same clocks.
void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Seconds, Time::time() + seconds, {}, {}};
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::RealSeconds, Time::realtimeSinceStartup() + seconds, {}, {}};
}

namespace {

// An exception kept in the promise is rethrown only to read its message; it is logged and goes no
// further, so the remaining routines still run.
void Resume(Routine::Handle h) {
    h.resume();
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed: ") + e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        h.promise().error = nullptr;
    }
}

}  // namespace

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
    auto state = std::make_shared<RoutineState>();
    // Release() hands over the coroutine, and from here on the runner has to destroy it.
    state->handle = routine.Release();
    state->owner = owner;
    if (!state->handle) { state->finished = true; return state; }
    // Like the engine: the routine runs at once up to its first wait.
    Resume(state->handle);
    if (state->handle.done()) {
        state->handle.destroy();
        state->handle = {};
        state->finished = true;
        return state;
    }
    routines_.push_back(state);
    return state;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (!handle || handle->finished) return;
    handle->finished = true;  // destroyed by the next tick's sweep
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->finished = true;
}

// Steps one routine (and its nested child); true when it finished.
bool RoutineRunner::Advance(Routine::Handle h, bool endOfFrame, double gameTime, double realTime) {
    auto& wait = h.promise().wait;
    bool ready = false;
    switch (wait.kind) {
        case RoutineWait::Kind::None: ready = !endOfFrame; break;
        case RoutineWait::Kind::Frame: ready = !endOfFrame; break;
        case RoutineWait::Kind::EndOfFrame: ready = endOfFrame; break;
        case RoutineWait::Kind::Seconds: ready = !endOfFrame && gameTime >= wait.until; break;
        case RoutineWait::Kind::RealSeconds: ready = !endOfFrame && realTime >= wait.until; break;
        // An empty condition counts as met.
        case RoutineWait::Kind::Until: ready = !endOfFrame && (!wait.condition || wait.condition()); break;
        case RoutineWait::Kind::Child: {
            auto child = Routine::Handle::from_address(wait.child.address());
            // The child is stepped with the same times, and if it finishes now the parent resumes
            // in this same tick.
            if (!child.done()) Advance(child, endOfFrame, gameTime, realTime);
            ready = child.done();
            break;
        }
    }
    if (!ready) return false;
    // Reset before resuming: the routine writes its next wait into this same slot while it runs,
    // and a later reset would wipe it out.
    wait = RoutineWait{};
    Resume(h);
    return h.done();
}

void RoutineRunner::Run(std::vector<RoutineHandle>& list, bool endOfFrame, double gameTime, double realTime) {
    // Routines started during this pass wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        // A copy, not a reference: the routine may start others, and the push_back can reallocate
        // the list.
        RoutineHandle r = list[i];
        if (r->finished) continue;
        if (Advance(r->handle, endOfFrame, gameTime, realTime)) r->finished = true;
    }
    // Sweep finished routines; the child coroutines are owned by their parent frame's Routine objects.
    auto it = std::remove_if(list.begin(), list.end(), [](const RoutineHandle& r) {
        if (!r->finished) return false;
        // Callers may still hold this state, so the handle is emptied along with the destroyed
        // coroutine.
        if (r->handle) { r->handle.destroy(); r->handle = {}; }
        return true;
    });
    list.erase(it, list.end());
}

void RoutineRunner::Tick(double gameTime, double realTime) { Run(routines_, false, gameTime, realTime); }

void RoutineRunner::TickEndOfFrame(double gameTime, double realTime) { Run(routines_, true, gameTime, realTime); }

void RoutineRunner::Clear() {
    for (auto& r : routines_) {
        if (r->handle) { r->handle.destroy(); r->handle = {}; }
        r->finished = true;
    }
    routines_.clear();
}

}  // namespace engine
