// Process start-up of the game: command-line options, the data folders, the preference store, the
// clock and the seed, then the loading scene and the frame loop.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    std::string dataDir;        ///< the player's folder (preferences, logs); empty: the default
    std::string assetsDir;      ///< the shipped data folder; empty: found next to the executable
    bool headless = false;      ///< no window, no sound device
    int64_t frames = -1;        ///< frames to run, -1 for no limit
    uint64_t seed = 20261223;   ///< seed of the random source
    bool seedGiven = false;
    bool paced = true;          ///< frames spaced at 60 per second on the real clock
    bool realClock = false;     ///< headless, but on the real clock at 60 frames per second
    bool frameStats = false;    ///< log the frame rate and late frames once a second
    std::string nativeParams;   ///< file overriding the native layer's parameters
    std::string screenshot;     ///< PNG of the last frame
    std::string language;       ///< language code to switch to before loading (EN, CN, FR, DE, JP, KR, NED, AR, RU)
    std::string exportSave;     ///< write the saved game to this file and exit
    std::string importSave;     ///< replace the saved game with this file and exit
    double simulateHours = 0.0; ///< --simulate: game hours a scripted player plays; 0 for a normal game
    std::string player;         ///< the scripted player of --simulate
    std::string report;         ///< CSV report of --simulate
    double videoSeconds = -1.0; ///< --video-seconds: length of a rewarded video in --simulate; negative: the simulator's default
    int width = 540;
    int height = 960;
};

class GameLauncher {
public:
    /// Parses argv. On --help, --version or an error, returns none with the exit code to use.
    static std::optional<LaunchOptions> ParseArgs(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                                  int& exitCode);
    static std::string Usage();
    /// The player's folder: $XDG_DATA_HOME/airport-tycoon, or ~/.local/share/airport-tycoon.
    static std::string DefaultDataDir();

    /// Sets up the process (folders, log, preferences, clock, seed, component types).
    static bool Boot(const LaunchOptions& options, const std::string& executable);
    /// Boots, loads the loading scene and runs frames; the process exit status.
    static int Run(const LaunchOptions& options, const std::string& executable);
    /// --export-save / --import-save: the data folder's saved game to or from a file; the exit status.
    static int RunTransfer(const LaunchOptions& options, const std::string& executable);
};
