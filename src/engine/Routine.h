// Resumable routines on C++20 coroutines: a routine waits for seconds, a frame, the end of the frame,
// a condition or another routine, and the frame loop resumes it on a later frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, EndOfFrame, Seconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;                    ///< game or real time at which Seconds/RealSeconds end
    std::function<bool()> condition;       ///< Until: resume once it returns true
    std::coroutine_handle<> child;         ///< Child: resume once this nested routine is done
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<> parent;  ///< set while a parent routine awaits this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = o.handle_; o.handle_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine (the runner takes it).
    Handle Release() { Handle h = handle_; handle_ = {}; return h; }

    // Awaiting a routine runs it as a nested routine; the parent resumes when it is done.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    // Like the engine, the nested routine starts at once; the parent waits only if it suspends.
    template <class P> bool await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().parent = parent;
        handle_.resume();
        if (handle_.done()) return false;
        parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0.0, {}, handle_};
        return true;
    }
    void await_resume() const noexcept {}

private:
    void Reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_;
};

namespace detail {
template <RoutineWait::Kind K> struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept { h.promise().wait = RoutineWait{K, 0.0, {}, {}}; }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume on the next frame.
using NextFrame = detail::SimpleWait<RoutineWait::Kind::Frame>;
/// Resume at the end of this frame, after drawing.
using EndOfFrame = detail::SimpleWait<RoutineWait::Kind::EndOfFrame>;

/// Resume once `seconds` of game time have passed.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of unscaled time have passed.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

/// Resume on the first frame at which the condition holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0, condition, {}};
    }
    void await_resume() const noexcept {}
};

/// A running routine as its starter sees it.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    bool finished = false;
};
using RoutineHandle = std::shared_ptr<RoutineState>;

/// Keeps the running routines and resumes them at the right moments of the frame.
class RoutineRunner {
public:
    ~RoutineRunner();
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const Component* owner);
    /// Resumes every routine whose wait is over (frame, seconds, condition, child).
    void Tick(double gameTime, double realTime);
    /// Resumes the routines waiting for the end of the frame.
    void TickEndOfFrame(double gameTime, double realTime);
    std::size_t Count() const { return routines_.size(); }
    void Clear();

private:
    bool Advance(Routine::Handle h, bool endOfFrame, double gameTime, double realTime);
    void Run(std::vector<RoutineHandle>& list, bool endOfFrame, double gameTime, double realTime);
    std::vector<RoutineHandle> routines_;
};

}  // namespace engine
