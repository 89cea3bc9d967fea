// The random player's run: starts, restarts on the same store, the clock while the game is closed,
// and the report.
#include "sim/ChaosSimulation.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "core/PPTextureManage.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/QuitSignals.h"
#include "platform/AnalyticsClientA.h"
#include "platform/AnalyticsClientB.h"
#include "platform/SDKSupervisor.h"
#include "sim/BalanceSimulator.h"
#include "sim/ChaosPlayer.h"
#include "sim/ChaosWatch.h"
#include "sim/MilestoneTracker.h"
#include "sim/SimulatedGame.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "ui/widgets/SaveNotice.h"

namespace {

/// What a new process of the game starts with, the preference store and the clock excepted: an
/// empty world and the game's process-wide state as the program begins.
void NewProcess() {
    engine::Display* display = engine::Application::display();
    engine::Application::Reset();
    engine::Application::SetDisplay(display);
    GameDataUtils::ResetToInitialValues();
    PPTextureManage::Instance().Clear();
    CommonWorkFlow::SDKManager::SDKSupervisor::ResetStatics();
    AnalyticsClientA::Reset();
    AnalyticsClientB::Reset();
    SaveNotice::Reset();
    DBManager::damageFoundOnLoad = false;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

}  // namespace

int ChaosSimulation::Run(const SimulationOptions& options, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    ChaosPlayer player;
    ChaosWatch watch;
    const double total = options.hours * 3600.0;
    double played = 0.0;  ///< game seconds of frames in the runs before this one
    SimulatedGame* current = nullptr;
    const auto now = [&] { return played + (current ? current->seconds() : 0.0); };
    player.Watch(&watch, now);
    // Less than a frame left is the end: Play rounds to whole frames.
    const auto timeLeft = [&] { return total - now() > 0.5 / SimulatedGame::kFramesPerSecond; };
    int starts = 0, kills = 0;
    double runStart = 0.0;
    while (!watch.failure() && timeLeft() && engine::QuitSignals::Received() == 0) {
        ++starts;
        runStart = now();
        watch.Starting();
        player.Started();
        SimulatedGame game(player);
        current = &game;
        game.SetAfterFrame([&] {
            watch.AfterFrame();
            return !watch.failure() && player.leaving() == ChaosPlayer::Leave::None;
        });
        if (!game.Start() && !watch.failure()) {
            err << "airport: the game did not start again (start " << starts << ", seed " << options.seed << ")\n";
            return 1;
        }
        game.Play(total - now(), [] { return engine::QuitSignals::Received() == 0; });
        played += game.seconds();
        current = nullptr;
        if (watch.failure() || !timeLeft()) break;
        // Closed by the player, killed, or quit by the game itself (a page that leaves it).
        ChaosPlayer::Leave leave = player.leaving();
        double away = player.away();
        if (leave == ChaosPlayer::Leave::None) {
            leave = ChaosPlayer::Leave::Quit;
            away = 60.0;
            player.Record("the game quit by itself, started again 60 s later");
        }
        // A clean quit saves as the game does on its way out; a kill leaves the store as it stands.
        if (leave == ChaosPlayer::Leave::Quit) engine::Application::NotifyQuit();
        else ++kills;
        NewProcess();
        engine::Clock::Current().Advance(away);
        watch.NoFrames(away, leave == ChaosPlayer::Leave::Kill);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char hours[32];
    std::snprintf(hours, sizeof hours, "%g", options.hours);
    const std::string replay = std::string("airport --simulate ") + hours + " --player chaos --seed " + std::to_string(options.seed);
    if (watch.failure()) {
        err << "The chaos player, seed " << options.seed << ": a fault at " << MilestoneTracker::Clock(now()) << " of game time (start "
            << starts << ", " << MilestoneTracker::Clock(now() - runStart) << " into it):\n  " << *watch.failure() << "\nThe last actions:\n";
        for (const std::string& a : player.lastActions()) err << "  " << a << "\n";
        err << "Replay: " << replay << "\n";
        return kFaultFound;
    }
    out << "The chaos player, seed " << options.seed << ": " << MilestoneTracker::Clock(now()) << " of game time in " << Seconds(wall) << ", "
        << starts << " starts (" << kills << " kills), " << player.presses() << " presses, " << player.taps() << " taps and drags, "
        << player.videosSeen() << " videos (" << player.videosClosed() << " closed early), " << player.focusLosses()
        << " focus losses, " << player.probes() << " proofs of play: nothing broke\n";
    if (engine::QuitSignals::Received() != 0) return 1;
    return 0;
}
