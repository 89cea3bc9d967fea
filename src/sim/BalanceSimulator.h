// The balance simulator behind `airport --simulate HOURS --player NAME [--report FILE.csv]`: a new
// game played headless on the virtual clock by a scripted player, in memory (no saved game is read
// or written), with a progress bar on a terminal, the report files and the milestone table at the end.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

/// What a rewarded video lasts on a phone, the simulator's default.
inline constexpr double kRealisticVideoSeconds = 30.0;
/// The longest video --video-seconds takes (what the native parameters take).
inline constexpr double kMaxVideoSeconds = 600.0;

struct SimulationOptions {
    double hours = 0.0;        ///< game time to play
    std::string player;        ///< a name of ScriptedPlayerNames()
    std::string report;        ///< CSV file of the minute rows; empty: none
    std::string assetsDir;     ///< the shipped data folder; empty: found next to the executable
    std::string nativeParams;  ///< the native layer's parameters; empty: the shipped ones
    uint64_t seed = 20261223;
    /// Length of a rewarded video: real ones last about 30 s, the desktop's stand-in only a few.
    double videoSeconds = kRealisticVideoSeconds;
    std::string screenshot;    ///< PNG of the game's last frame, drawn offscreen; empty: none
    int width = 540, height = 960;  ///< screenshot size in pixels
};

class BalanceSimulator {
public:
    /// Game hours one run may ask for (about a year).
    static constexpr double kMaxHours = 10000.0;

    /// Plays the game and writes the report; the process exit status (0 done, 1 failed, 2 bad
    /// options). The milestone table and a summary go to `out`, problems to `err`.
    static int Run(const SimulationOptions& options, const std::string& executable, std::ostream& out, std::ostream& err);

private:
    /// Draws the game's current frame offscreen into the options' screenshot file.
    static bool SaveLastFrame(const SimulationOptions& options, std::ostream& err);
};
