// Start-up of the process and the main loop.
#include "core/GameLauncher.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <memory>
#include <ostream>

#include "core/GameComponents.h"
#include "core/LoadingScene.h"
#include "core/SaveTransfer.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/Clock.h"
#include "engine/DataFolderLock.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/OffscreenDisplay.h"
#include "engine/PlayerPrefs.h"
#include "engine/QuitSignals.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SdlWindowDisplay.h"
#include "engine/UrlOpener.h"
#include "engine/World.h"
#ifdef __EMSCRIPTEN__
#include "engine/browser/BrowserHost.h"
#endif
#include "platform/WebRequestMonitor.h"
#include "platform/native/DesktopNativeLayer.h"
#include "sim/BalanceSimulator.h"
#include "sim/ScriptedPlayers.h"
#include "state/DBManager.h"

namespace fs = std::filesystem;

namespace {

/// Frame drawn by --screenshot without --frames: three seconds in, past the loading scene.
constexpr int64_t kDefaultScreenshotFrames = 180;

// Accepts a string only if strtoll consumes it to the end: "12" gives 12, while "12x" stops at the
// x and is refused. A sign is allowed, so callers check the range themselves. On failure out keeps
// its old value.
bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE from an earlier call
    // would refuse a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // Out of range would come back as the largest number, and "--frames" would then never end.
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

/// The data folder's lock, held until the process ends.
std::unique_ptr<engine::DataFolderLock>& FolderLock() {
    // Being a function-local static, the lock outlives Boot and Run and is released at process
    // exit, unless RunTransfer resets it earlier.
    static std::unique_ptr<engine::DataFolderLock> lock;
    return lock;
}

/// Creates the data folder when asked to and takes its lock; false with the error logged.
bool TakeDataFolder(const std::string& dataDir, bool create) {
    std::error_code ec;
    // With create false ec stays clear, and the folder is left for Acquire to accept or refuse. A
    // folder that already exists is no error.
    if (create) fs::create_directories(dataDir, ec);
    if (ec) {
        engine::Log::Error("cannot create the data folder " + dataDir + ": " + ec.message());
        return false;
    }
    std::string error;
    FolderLock() = engine::DataFolderLock::Acquire(dataDir, error);
    if (!FolderLock()) {
        engine::Log::Error(error);
        return false;
    }
    return true;
}

/// Opens the data folder's preference store, repairing a damaged one.
bool OpenPreferences(const std::string& dataDir) {
    // The keys are set before Open because the repair happens during the opening.
    engine::PreferenceRecovery::importantKeys = {"UserData", "BuffData"};
    return engine::PlayerPrefs::Open((fs::path(dataDir) / "prefs.sqlite3").string());
}

}  // namespace

// The defaults quoted in the text are typed by hand: frame 180 repeats kDefaultScreenshotFrames,
// 540x960 repeats the width and height of LaunchOptions. Change them together. ParseArgs prints
// this text to out for --help and to err after an error.
std::string GameLauncher::Usage() {
    return "Usage: airport [options]\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --data-dir DIR       folder of saves, preferences and logs (default: $XDG_DATA_HOME/airport-tycoon)\n"
           "  --assets DIR         folder of the game's shipped data (default: found next to the program)\n"
           "  --headless           no window and no sound; frames run back to back on a virtual clock\n"
           "  --real-clock         with --headless: frames paced at 60 per second on the real clock\n"
           "  --frames N           run N frames, then exit\n"
           "  --seed N             seed of the random source (same seed, same game)\n"
           "  --native-params FILE parameters of the native layer (default: data/native/params.json)\n"
           "  --screenshot FILE    draw the last frame offscreen into FILE as PNG (with no --frames: frame 180)\n"
           "  --size WxH           window or screenshot size in pixels (default 540x960)\n"
           "  --language CODE      play in EN, CN, FR, DE, JP, KR, NED, AR or RU; kept for later starts\n"
           "  --export-save FILE   write the saved game (progress, boosts, language, volumes) to FILE and exit\n"
           "  --import-save FILE   replace the saved game with FILE (the replaced one is kept in the store) and exit\n"
           "  --frame-stats        log the frame rate, late frames and work per frame once a second\n"
           "  --simulate HOURS     play a new game headless for HOURS of game time with a scripted player, in memory\n"
           "  --player NAME        the scripted player of --simulate: idle, greedy, ads, prestige or chaos\n"
           "                       (chaos: a random player that restarts the game and stops at the first fault, exit status 3)\n"
           "  --report FILE        with --simulate: a CSV row per game minute in FILE, the milestones in FILE.milestones.csv\n"
           "                       (--screenshot with --simulate draws the game's last frame)\n"
           "  --video-seconds S    with --simulate: a rewarded video lasts S seconds (default 30, as on a phone)\n"
           "One game at a time can use a data folder. Exit status: 0 done, 1 failed, 2 bad options.\n";
}

// A variable that is set but empty counts as unset. With neither variable the result is a relative
// path, so the folder then depends on the working directory.
std::string GameLauncher::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "airport-tycoon").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/airport-tycoon").string();
    return "airport-tycoon-data";
}

// Reads the options from left to right, a later one overriding an earlier one, and checks
// combinations only after the loop so that their order doesn't matter. None with exitCode 0 means
// help or version was printed; none with 2 means the message and the usage went to err.
std::optional<LaunchOptions> GameLauncher::ParseArgs(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                                     int& exitCode) {
    LaunchOptions o;
    exitCode = 0;
    auto fail = [&](const std::string& msg) -> std::optional<LaunchOptions> {
        err << "airport: " << msg << "\n" << Usage();
        exitCode = 2;
        return std::nullopt;
    };
    // args[0] is the program's name and is skipped.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop index past it, so a branch may call it only
        // once. The argument is taken as it stands, even with a leading dash, which is what lets
        // "--seed -5" through. It fails when the option is the last argument.
        auto value = [&](std::string& dst) -> bool {
            if (i + 1 >= args.size()) return false;
            dst = args[++i];
            return true;
        };
        // An empty path would quietly mean the default (the player's real save, for --data-dir).
        auto path = [&](std::string& dst) -> bool { return value(dst) && !dst.empty(); };
        std::string v;
        if (a == "--help" || a == "-h") {
            out << Usage();
            return std::nullopt;
        } else if (a == "--version") {
            out << "airport " << AIRPORT_VERSION << "\n";
            return std::nullopt;
        } else if (a == "--headless") {
            // Pacing is switched off here and, for --real-clock, on again after the loop, so the
            // two options work in either order.
            o.headless = true;
            o.paced = false;
        } else if (a == "--real-clock") {
            o.realClock = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return fail("--assets needs a folder");
        } else if (a == "--native-params") {
            if (!path(o.nativeParams)) return fail("--native-params needs a file");
        } else if (a == "--screenshot") {
            if (!path(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--export-save") {
            if (!path(o.exportSave)) return fail("--export-save needs a file");
        } else if (a == "--import-save") {
            if (!path(o.importSave)) return fail("--import-save needs a file");
        } else if (a == "--language") {
            if (!value(v) || !DBManager::IsLanguageCode(v)) return fail(std::string("--language needs one of ") + DBManager::kLanguageCodeList);
            o.language = v;
        } else if (a == "--frames") {
            int64_t n = 0;
            // Negative counts are refused because -1 is the internal mark for no limit. Zero is
            // allowed.
            if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--frames needs a whole number of frames, from 0 to 9223372036854775807");
            o.frames = n;
        } else if (a == "--seed") {
            int64_t n = 0;
            if (!value(v) || !ParseInt(v, n)) return fail("--seed needs a whole number that fits in 64 bits");
            // A negative seed wraps around: -1 becomes 18446744073709551615. Seeds above
            // 9223372036854775807 can be reached only this way, since ParseInt reads a signed
            // number.
            o.seed = static_cast<uint64_t>(n);
            o.seedGiven = true;
        } else if (a == "--simulate") {
            char* end = nullptr;
            if (!value(v) || v.empty()) return fail("--simulate needs a number of game hours");
            const double hours = std::strtod(v.c_str(), &end);
            // Written as !(hours > 0.0) so that "nan", which strtod accepts, is refused as well;
            // hours <= 0.0 would be false for it. "inf" fails the upper limit. Fractions such as
            // 1.5 are fine.
            if (*end != '\0' || !(hours > 0.0) || hours > BalanceSimulator::kMaxHours)
                return fail("--simulate needs a number of game hours above 0 and up to 10000");
            o.simulateHours = hours;
        } else if (a == "--player") {
            const auto& names = ScriptedPlayerNames();
            // The names come from ScriptedPlayerNames, so this test and the list in the message
            // follow that table by themselves.
            if (!value(v) || std::find(names.begin(), names.end(), v) == names.end()) {
                std::string list;
                for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
                return fail("--player needs one of " + list);
            }
            o.player = v;
        } else if (a == "--video-seconds") {
            char* end = nullptr;
            // The empty string has to be caught here: strtod would return 0 with end on the
            // terminator, and 0 is a valid length.
            if (!value(v) || v.empty()) return fail("--video-seconds needs a number of seconds");
            const double seconds = std::strtod(v.c_str(), &end);
            if (*end != '\0' || !(seconds >= 0.0) || seconds > kMaxVideoSeconds)
                return fail("--video-seconds needs a number of seconds from 0 to 600");
            o.videoSeconds = seconds;
        } else if (a == "--report") {
            if (!path(o.report)) return fail("--report needs a file");
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            auto x = v.find('x');
            int64_t w = 0, h = 0;
            // Splits at the first x: "540x960" gives "540" and "960", while "1x2x3" leaves "2x3",
            // which ParseInt refuses. The limits are tested on the 64-bit values, before the casts
            // to int could cut a large number down to one that looks valid.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
                w > 8192 || h > 8192)
                return fail("--size needs WxH, each between 64 and 8192");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.realClock && !o.headless) return fail("--real-clock goes with --headless (a window always runs on the real clock)");
    if (!o.exportSave.empty() && !o.importSave.empty()) return fail("--export-save and --import-save cannot be used together");
    // simulateHours above 0 is what marks a simulation; the parser refuses 0, so the default can't
    // be mistaken for a request.
    if (o.simulateHours > 0.0) {
        if (o.player.empty()) return fail("--simulate needs --player");
        // A simulation plays a game of its own in memory: nothing of a real game goes with it.
        if (!o.dataDir.empty() || !o.exportSave.empty() || !o.importSave.empty() || o.frames >= 0 || o.realClock ||
            !o.language.empty())
            return fail("--simulate goes only with --player, --report, --seed, --video-seconds, --screenshot, --size, --assets and --native-params");
    } else if (!o.player.empty() || !o.report.empty() || o.videoSeconds >= 0.0) {
        // videoSeconds starts at -1, so even "--video-seconds 0" counts as given and is refused
        // without --simulate.
        return fail("--player, --report and --video-seconds go with --simulate");
    }
    if (o.headless && o.realClock) o.paced = true;
    return o;
}

// Sets process-wide state in a fixed order: folder lock, log file, game data, preferences, then
// clock, seed and sound. Each step that can fail returns false at once and leaves the earlier ones
// in place, including the lock. Run must call it before it creates a display or loads a scene.
bool GameLauncher::Boot(const LaunchOptions& options, const std::string& executable) {
#ifdef __EMSCRIPTEN__
    // Before the store opens, so that a repair made at the opening reaches the browser's storage too;
    // the page may read the date header of its own server only.
    engine::BrowserHost::Install();
    CommonWorkFlow::WebRequestMonitor::addressOverride = engine::BrowserHost::PageOrigin() + "/";
#endif
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    // The lock comes before the log: a second game must not push the first one's log aside.
    if (!TakeDataFolder(dataDir, true)) return false;
    std::error_code ec;
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Log::AddFileSink((fs::path(dataDir) / "airport.log").string());
    // Only the console becomes quieter; the level is not set for the file sink added above.
    if (options.headless) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);

    fs::path assets = options.assetsDir.empty() ? engine::Resources::LocateDataFolder(executable) : fs::path(options.assetsDir);
    // The Configs subfolder serves as the sign of a real data folder. The overload with ec turns
    // an unreadable path into false instead of an exception.
    if (!fs::is_directory(assets / "Configs", ec)) {
        engine::Log::Error("no game data in " + assets.string());
        return false;
    }
    engine::Resources::SetRoot(assets);
    engine::Log::Info("game data: " + assets.string());

    // Opened only once the lock is held, so two games never write to the same store.
    if (!OpenPreferences(dataDir)) return false;
    // The loading reads the stored language; a first start without one plays in Chinese.
    if (!options.language.empty()) engine::PlayerPrefs::SetString("mLanguage", options.language);
    DesktopNativeLayer::SetParamsFile(options.nativeParams);
    // Nobody looks at a browser in a headless run: addresses are logged instead of opened.
    if (options.headless) engine::UrlOpener::Install(std::make_unique<engine::LoggingUrlOpener>());

    // The virtual clock starts from the present time and the local UTC offset, so a headless run
    // begins at today's date and then moves on without waiting. With --real-clock nothing is
    // installed here.
    if (options.headless && !options.realClock) engine::Clock::Install(std::make_unique<engine::VirtualClock>(engine::RealClock().NowMilliseconds(),
                                                                                         engine::RealClock().UtcOffsetSeconds()));
    // Seeded on every boot, with the fixed default of LaunchOptions when no --seed was given, so
    // plain starts share one seed.
    engine::Random::InitState(options.seed);
    // Headless runs never touch a sound device.
    if (options.headless) engine::Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
    RegisterGameComponents();
    // A headless run has nobody to read a failure on the loading scene, so it has to end by
    // itself.
    LoadingScene::quitOnFailure = options.headless;
    return true;
}

// Chooses one of three ways: a save transfer, a simulation, or a normal game that boots, makes a
// display, loads scene 0 and runs frames. The status is 0 when all went well, 1 for a failed
// start, screenshot or save, 2 when scene 0 can't be loaded; otherwise it is the code the
// application set.
int GameLauncher::Run(const LaunchOptions& launch, const std::string& executable) {
    // A screenshot run is drawn offscreen: no window, no sound device, frames back to back.
    LaunchOptions options = launch;
    // With --simulate the file name is passed on to the simulator, so the offscreen display and
    // the default frame count here don't apply.
    const bool screenshot = !options.screenshot.empty() && options.simulateHours <= 0.0;
    if (screenshot) {
        options.headless = true;
        options.paced = false;
        // A negative count means none was given. An endless run would have no last frame to save,
        // so a screenshot always gets a limit; an explicit --frames 0 is kept.
        if (options.frames < 0) options.frames = kDefaultScreenshotFrames;
    }
    // Handled before Boot, so a transfer needs no display, clock or log file. ParseArgs has
    // already refused both files at once.
    if (!options.exportSave.empty() || !options.importSave.empty()) return RunTransfer(options, executable);
    if (options.simulateHours > 0.0) {
        SimulationOptions sim;
        sim.hours = options.simulateHours;
        sim.player = options.player;
        sim.report = options.report;
        sim.assetsDir = options.assetsDir;
        sim.nativeParams = options.nativeParams;
        sim.seed = options.seed;
        // A negative value leaves the default of SimulationOptions in place, while 0 is passed on
        // as a real length.
        if (options.videoSeconds >= 0.0) sim.videoSeconds = options.videoSeconds;
        sim.screenshot = options.screenshot;
        sim.width = options.width;
        sim.height = options.height;
        return BalanceSimulator::Run(sim, executable, std::cout, std::cerr);
    }
    // Before any SDL start-up, so SDL leaves these signals to the game.
    engine::QuitSignals::Install();
    if (!Boot(options, executable)) return 1;
    std::unique_ptr<engine::Display> display;
    if (screenshot) {
        auto offscreen = std::make_unique<engine::OffscreenDisplay>(options.width, options.height);
        if (!offscreen->ok()) return 1;
        offscreen->SetCaptureFrame(options.frames);  // only the last frame is drawn
        display = std::move(offscreen);
    } else if (options.headless) {
        display = std::make_unique<engine::HeadlessDisplay>();
    } else {
        auto window = std::make_unique<engine::SdlWindowDisplay>("Airport Tycoon", options.width, options.height);
        // SDL falls back to a window nobody sees when there is no screen; that game would never end.
        if (!window->ok() || !window->visible()) {
            engine::Log::Error("no display: use --headless or --screenshot");
            return 1;
        }
        display = std::move(window);
    }
    // The application gets a plain pointer while ownership stays in this function, so it must be
    // cleared before the display is destroyed.
    engine::Application::SetDisplay(display.get());
    engine::Application::SetFrameStats(options.frameStats);
    if (!engine::SceneManager::LoadScene(0)) return 2;  // the shipped data has no loading scene
#ifdef __EMSCRIPTEN__
    // The display is moved into the call and the pointer here is left null. The lines below
    // dereference it, so control must not come back from this call.
    engine::BrowserHost::RunFrames(std::move(display), options.frames);  // the browser runs the frames from here on
#endif
    engine::Application::Run(*display, options.frames, options.paced);
    int code = engine::Application::exitCode();
    // Needs the display alive, so it comes before the teardown. An exit code already set by the
    // game wins: 3 stays 3, and only 0 becomes 1.
    if (screenshot && !display->SaveScreenshot(options.screenshot)) code = code ? code : 1;
    // Nobody saw the notice of a headless run: its status says that its progress was not kept.
    if (options.headless && engine::PlayerPrefs::writeProblem()) {
        engine::Log::Error("the progress of this run could not be saved: " + engine::PlayerPrefs::Describe(engine::PlayerPrefs::writeProblem()->cause));
        code = code ? code : 1;
    }
    // The teardown order matters: the application drops its pointer first, then the world is
    // cleared while display, sound and store still exist, so objects can use them as they are
    // destroyed. The store closes last. The folder lock is not released here; it goes at process
    // exit, after the store is closed.
    engine::Application::SetDisplay(nullptr);
    engine::World::Get().Clear();
    display.reset();
    engine::Audio::Shutdown();
    engine::PlayerPrefs::Close();
    return code;
}

// Works without Boot and sets up only what a transfer needs: the resource root, three tables, the
// lock and the store. The checks that leave the player's folder untouched come first, so a bad
// data folder or an absent save ends with status 1 before anything is locked or opened.
int GameLauncher::RunTransfer(const LaunchOptions& options, const std::string& executable) {
    const bool exporting = !options.exportSave.empty();
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    // Levels and city names are checked against the game's own tables.
    fs::path assets = options.assetsDir.empty() ? engine::Resources::LocateDataFolder(executable) : fs::path(options.assetsDir);
    // The root must be set before the tables load, since they are found through it.
    engine::Resources::SetRoot(assets);
    DBManager tables;
    // The chain stops at the first table that fails, so loadError speaks of that one. The player's
    // folder has not been touched yet, which is what makes "nothing was changed" true.
    if (!(tables.LoadBottomButtonJson() && tables.LoadTopUserLevelUpJson() && tables.LoadProfitMultiData())) {
        std::cerr << "airport: the game's data in " << assets.string() << " cannot be read (" << tables.loadError() << "); nothing was changed\n";
        return 1;
    }
    // Looked for before the folder is locked or the store opened, so an export from a mistyped
    // folder gets this message. An import skips the test, because it may fill a new folder.
    if (exporting && !fs::exists(fs::path(dataDir) / "prefs.sqlite3", ec)) {
        std::cerr << "airport: there is no saved game in " << dataDir << "\n";
        return 1;
    }
    // Only an import may create the folder. The store is opened only if the lock was obtained, so
    // a transfer can't run beside a game using the same folder.
    if (!TakeDataFolder(dataDir, !exporting) || !OpenPreferences(dataDir)) return 1;
    std::string error, backupKey;
    bool ok = exporting ? SaveTransfer::ExportToFile(options.exportSave, error)
                        : SaveTransfer::ImportFromFile(options.importSave, error, backupKey);
    // The store is closed before the lock is released; the other way round, another process could
    // open it while this one still had it open. Both happen on failure too, ahead of the test of
    // ok.
    engine::PlayerPrefs::Close();
    FolderLock().reset();
    if (!ok) {
        std::cerr << "airport: " << (exporting ? options.exportSave : options.importSave) << ": " << error << "\n";
        return 1;
    }
    if (exporting)
        std::cout << "exported the saved game of " << dataDir << " to " << options.exportSave << "\n";
    else
        std::cout << "imported " << options.importSave << " into " << dataDir
                  << (backupKey.empty() ? std::string() : "; the replaced game is kept in the store under \"" + backupKey + "\"") << "\n";
    return 0;
}
