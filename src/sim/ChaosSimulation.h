// `airport --simulate HOURS --player chaos --seed N`: the random player plays the game for HOURS of
// game time, quitting it or killing it at random and starting it again on the same store, with its
// checks after every frame and every press. At the first failure it stops with a report (seed, game
// time, the last actions, what broke); the same seed plays the same run.
#pragma once

#include <iosfwd>

struct SimulationOptions;

class ChaosSimulation {
public:
    /// Exit status of a run that found a fault.
    static constexpr int kFaultFound = 3;

    /// Plays on a process already set up for a headless game (as the balance simulator sets it up);
    /// 0 when nothing broke, kFaultFound with the report on `err` when something did, 1 when the
    /// game did not start.
    static int Run(const SimulationOptions& options, std::ostream& out, std::ostream& err);
};
