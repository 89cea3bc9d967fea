// The frame loop and the application-level settings the game asks of the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Display;

class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count; }

    /// Folder of the player's files (preferences, logs).
    static const std::string& persistentDataPath() { return persistentDataPath_; }
    static void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    /// Non-zero exit status asked for by the game (a failed loading, say).
    static void SetExitCode(int code) { exitCode_ = code; }
    static int exitCode() { return exitCode_; }

    /// Runs one frame of `seconds` (game and virtual wall time advance by it).
    static void RunFrame(float seconds);
    /// Runs frames until quit, the window closes, or `maxFrames` (-1: no limit) have run.
    /// With pacing, frames are spaced to the target rate on the real clock. A host that owns the
    /// loop itself calls FrameLoop::Step() once per frame instead.
    static void Run(Display& display, int64_t maxFrames, bool paced);

    /// Paced runs log their frame rate, late frames and work per frame once a second.
    static void SetFrameStats(bool on) { frameStats_ = on; }
    static bool frameStats() { return frameStats_; }

    /// Pause/focus as the operating system reports them (window minimised, focus lost).
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    /// Tells every component the application quits.
    static void NotifyQuit();

    /// Extra work once per frame after LateUpdate (the tween library, the canvas).
    static void AddLateHook(std::function<void(float)> hook) { lateHooks_.push_back(std::move(hook)); }
    /// Extra work once per frame after the input and the fixed steps, before the components' Update
    /// (the canvas's pointer handling, so button clicks land where the engine delivers them).
    static void AddEarlyHook(std::function<void(float)> hook) { earlyHooks_.push_back(std::move(hook)); }
    static void SetDisplay(Display* d) { display_ = d; }
    static Display* display() { return display_; }

    /// Back to a fresh process state (tests).
    static void Reset();

private:
    static inline int targetFrameRate_ = 60;
    static inline int vSyncCount_ = 1;
    static inline std::string persistentDataPath_ = ".";
    static inline bool quitRequested_ = false;
    static inline int exitCode_ = 0;
    static inline double fixedAccumulator_ = 0.0;
    static inline bool paused_ = false;
    static inline bool focused_ = true;
    static inline bool frameStats_ = false;
    static inline Display* display_ = nullptr;
    static inline std::vector<std::function<void(float)>> lateHooks_;
    static inline std::vector<std::function<void(float)>> earlyHooks_;
};

}  // namespace engine
