// Setting up the process for a simulated game, playing it and writing what it showed.
#include "sim/BalanceSimulator.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>

#include "core/GameComponents.h"
#include "core/LoadingScene.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/Clock.h"
#include "engine/Display.h"
#include "engine/OffscreenDisplay.h"
#include "engine/render/Renderer.h"
#include "engine/Log.h"
#include "engine/QuitSignals.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UrlOpener.h"
#include "engine/World.h"
#include "platform/native/DesktopNativeLayer.h"
#include "sim/BalanceReport.h"
#include "sim/ChaosSimulation.h"
#include "sim/ProgressBar.h"
#include "sim/ScriptedPlayer.h"
#include "sim/ScriptedPlayers.h"
#include "sim/SimulatedGame.h"
#include "state/GameDataUtils.h"

namespace fs = std::filesystem;

namespace {

/// A folder of its own for whatever the game writes beside the store (analytics, when the native
/// parameters switch them on), removed at the end.
class ScratchFolder {
public:
    // The process id in the name keeps simultaneous runs out of each other's folder. The
    // error-code overloads report a failure through `ec`, which is not looked at, so a folder that
    // can't be made does not stop the run.
    ScratchFolder() {
        std::error_code ec;
        path_ = fs::temp_directory_path(ec) / ("airport-simulation-" + std::to_string(getpid()));
        fs::create_directories(path_, ec);
    }
    // Takes the error-code overload because an exception leaving a destructor would end the
    // process.
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Replaces the file's content with whatever `write` puts out; a file that can't be opened leaves
// the stream failed and `write` uncalled.
bool WriteFile(const std::string& path, const std::function<void(std::ostream&)>& write, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) write(file);
    // Closing flushes the buffer, so the test comes after it: a full disk may show only here, once
    // every write has seemed to succeed.
    file.close();
    if (!file) {
        err << "airport: cannot write " << path << "\n";
        return false;
    }
    return true;
}

/// The process as a headless game on the virtual clock needs it, with nothing of the player's.
void PrepareProcess(const SimulationOptions& options, const fs::path& assets, const fs::path& scratch) {
    // The game's own lines would run through the bar; only its errors are shown.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::QuitSignals::Install();
    engine::Application::SetPersistentDataPath(scratch.string());
    engine::Resources::SetRoot(assets);
    DesktopNativeLayer::SetParamsFile(options.nativeParams);
    DesktopNativeLayer::SetRewardedSeconds(static_cast<float>(options.videoSeconds));
    engine::UrlOpener::Install(std::make_unique<engine::LoggingUrlOpener>());
    // A fixed start date and seed: the same options give the same game.
    engine::Clock::Install(std::make_unique<engine::VirtualClock>());
    engine::Random::InitState(options.seed);
    engine::Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
    RegisterGameComponents();
    LoadingScene::quitOnFailure = true;
}

/// The summary printed at the end: the speed, the milestones and the game's state.
void PrintSummary(std::ostream& out, const ScriptedPlayer& player, const SimulatedGame& game, uint64_t seed, double wallSeconds) {
    // Reads the live game, so the summary has to be printed before the world is cleared.
    const GameSnapshot end = GameSnapshot::Take();
    char speed[64];
    // A wall time of zero gives a speed of 0 instead of a division by zero. Ten game hours played
    // in 12 seconds print as "12.0 s (3000x)".
    std::snprintf(speed, sizeof speed, "%.1f s (%.0fx)", wallSeconds, wallSeconds > 0.0 ? game.seconds() / wallSeconds : 0.0);
    out << "The " << player.name() << " player, seed " << seed << ": " << MilestoneTracker::Clock(game.seconds()) << " of game time in "
        << speed << "\n"
        << game.milestones().Table() << "At the end: level " << end.level << ", money " << GameDataUtils::getUnitOnePointString(end.money, 2)
        << ", lifetime " << GameDataUtils::getUnitOnePointString(end.lifetime, 2) << ", " << end.Cities() << " cities, " << end.Towers()
        << " towers, " << end.Planes() << " planes, " << end.resets << " resets; " << player.presses() << " presses, " << player.taps()
        << " taps, " << player.videos() << " videos\n";
}

}  // namespace

bool BalanceSimulator::SaveLastFrame(const SimulationOptions& options, std::ostream& err) {
    // Play runs on a display that draws nothing; the last frame is drawn once, offscreen.
    engine::OffscreenDisplay shot(options.width, options.height);
    // Tested before the display is handed to the application, so this early return leaves nothing
    // to undo.
    if (!shot.ok()) {
        err << "airport: no offscreen display for the screenshot\n";
        return false;
    }
    engine::Application::SetDisplay(&shot);
    shot.DrawNow();
    const bool saved = shot.SaveScreenshot(options.screenshot);
    // `shot` lives on this stack, so the application has to let go of it before the return. It is
    // left with no display at all, not with the headless one, which is why this is called only
    // once play is over.
    engine::Application::SetDisplay(nullptr);
    if (!saved) err << "airport: could not write " << options.screenshot << "\n";
    return saved;
}

int BalanceSimulator::Run(const SimulationOptions& options, const std::string& executable, std::ostream& out, std::ostream& err) {
    std::unique_ptr<ScriptedPlayer> player = MakeScriptedPlayer(options.player);
    if (!player || !(options.hours > 0.0) || options.hours > kMaxHours) {
        err << "airport: --simulate needs a number of hours up to " << kMaxHours << " and --player one of the scripted players\n";
        return 2;
    }
    const fs::path assets = options.assetsDir.empty() ? engine::Resources::LocateDataFolder(executable) : fs::path(options.assetsDir);
    std::error_code ec;
    if (!fs::is_directory(assets / "Configs", ec)) {
        err << "airport: no game data in " << assets.string() << "\n";
        return 1;
    }
    const bool chaos = options.player == "chaos";
    if (chaos && (!options.report.empty() || !options.screenshot.empty())) {
        err << "airport: the chaos player writes no report and no screenshot: it stops at the first fault\n";
        return 2;
    }
    // A report that cannot be written is found out before the hours of play, not after.
    if (!options.report.empty())
        for (const std::string& file : {options.report, BalanceReport::MilestonePath(options.report)})
            if (!WriteFile(file, [](std::ostream&) {}, err)) return 1;
    ScratchFolder scratch;
    PrepareProcess(options, assets, scratch.path());
    engine::HeadlessDisplay display;
    engine::Application::SetDisplay(&display);
    // What is only ever seen need not be worked out when no frame is drawn.
    engine::Renderer::SetDrawing(!options.screenshot.empty());

    const auto wallStart = std::chrono::steady_clock::now();
    const auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };
    SimulatedGame game(*player);
    int code = 0;
    if (chaos) {
        code = ChaosSimulation::Run(options, out, err);
    } else if (!game.Start()) {
        err << "airport: the game did not start (see the errors above)\n";
        code = 1;
    } else {
        const double total = options.hours * 3600.0;
        ProgressBar bar(stderr);
        game.Play(total, [&] {
            const GameSnapshot now = GameSnapshot::Take();
            bar.Show(game.seconds(), total,
                     MilestoneTracker::Clock(game.seconds()) + " of " + MilestoneTracker::Clock(total) + ", level " +
                         std::to_string(now.level) + " in " + now.current + ", " + MilestoneTracker::Clock(wall()) + " wall");
            return engine::QuitSignals::Received() == 0;
        });
        bar.Show(game.seconds(), total, MilestoneTracker::Clock(game.seconds()) + " of " + MilestoneTracker::Clock(total));
        bar.Finish();
        // Stopped early: what was played is still reported, and the run does not count as done.
        if (const int signal = engine::QuitSignals::Received()) {
            err << "airport: " << engine::QuitSignals::Name(signal) << " received: stopped after "
                << MilestoneTracker::Clock(game.seconds()) << " of game time\n";
            code = 1;
        } else if (engine::Application::quitRequested()) {
            err << "airport: the game quit after " << MilestoneTracker::Clock(game.seconds()) << " of game time\n";
            code = 1;
        }
        const double seconds = wall();
        bool wrote = false;
        if (!options.report.empty()) {
            const bool rows = WriteFile(options.report, [&](std::ostream& f) { BalanceReport::WriteRows(f, game.rows()); }, err);
            const bool marks = WriteFile(BalanceReport::MilestonePath(options.report),
                                         [&](std::ostream& f) { BalanceReport::WriteMilestones(f, game.milestones().milestones()); }, err);
            wrote = rows && marks;
            if (!wrote) code = 1;
        }
        if (!options.screenshot.empty() && !SaveLastFrame(options, err)) code = 1;
        PrintSummary(out, *player, game, options.seed, seconds);
        if (wrote)
            out << "Report: " << options.report << " (" << game.rows().size() << " minutes), "
                << BalanceReport::MilestonePath(options.report) << "\n";
    }
    engine::Application::SetDisplay(nullptr);
    engine::World::Get().Clear();
    engine::Renderer::SetDrawing(true);
    engine::Audio::Shutdown();
    DesktopNativeLayer::SetRewardedSeconds(-1.0f);
    return code;
}
