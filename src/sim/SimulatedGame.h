// One game played by a scripted player on the virtual clock: the loading scene, then frames back to
// back with the player acting before each, money in hand checked every frame, the other milestones
// every second, and one report row taken every game minute. The process must be set up for a
// headless game (resources, clock, seed, preferences, component types) before Start.
#pragma once

#include <functional>
#include <vector>

#include "sim/GameSnapshot.h"
#include "sim/MilestoneTracker.h"

class ScriptedPlayer;

/// The report row of one game minute.
struct MinuteRow {
    int minute = 0;      ///< minutes since the game scene started
    GameSnapshot game;   ///< the game at the end of that minute
    BigInteger earned;   ///< money earned in that minute
};

class SimulatedGame {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit SimulatedGame(ScriptedPlayer& player) : player_(player) {}

    /// Loads the game from its loading scene and runs until the main screen shows; false when it did
    /// not within ten seconds of game time.
    bool Start();
    /// Plays `seconds` more of game time; stops early when `keepGoing` says so (checked every game
    /// minute).
    void Play(double seconds, const std::function<bool()>& keepGoing = {});

    /// Called after every frame, the loading's included; play stops at once when it says false.
    void SetAfterFrame(std::function<bool()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    /// Game time since the game scene started.
    double seconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }
    const std::vector<MinuteRow>& rows() const { return rows_; }
    const MilestoneTracker& milestones() const { return milestones_; }
    ScriptedPlayer& player() { return player_; }

private:
    /// One frame; false when the after-frame call asks to stop.
    bool Frame();

    ScriptedPlayer& player_;
    long frames_ = 0;
    MilestoneTracker milestones_;
    std::vector<MinuteRow> rows_;
    BigInteger lifetimeAtMinute_;
    std::function<bool()> afterFrame_;
};
