// The frame loop of a simulated game.
#include "sim/SimulatedGame.h"

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "sim/ScriptedPlayer.h"
#include "state/GameDataUtils.h"
#include "ui/framework/WindowSwitch.h"

namespace {

constexpr float kFrameSeconds = 1.0f / SimulatedGame::kFramesPerSecond;

// Any current panel counts, whatever its name, once the game controller exists.
bool MainScreenShows() {
    auto* ws = CommonWorkFlow::UIBase::WindowSwitch::instance;
    return GameController::_instance && ws && ws->CurPanel();
}

}  // namespace

bool SimulatedGame::Start() {
    if (!engine::SceneManager::LoadScene(0)) return false;
    // The limit is 600 frames. They are not added to frames_ and the player does not act in them,
    // so seconds() is still 0 when Play begins.
    for (int i = 0; i < 10 * kFramesPerSecond && !MainScreenShows(); ++i) {
        engine::Application::RunFrame(kFrameSeconds);
        if (afterFrame_ && !afterFrame_()) return false;
    }
    if (!MainScreenShows()) {
        engine::Log::Error("the simulated game did not reach its main screen");
        return false;
    }
    // This is the baseline for the first row, so money earned before this point stays out of
    // minute one.
    const GameSnapshot start = GameSnapshot::Take();
    lifetimeAtMinute_ = start.lifetime;
    milestones_.Observe(start, 0.0);
    return true;
}

bool SimulatedGame::Frame() {
    player_.BeforeFrame();
    engine::Application::RunFrame(kFrameSeconds);
    ++frames_;
    // The answer is kept rather than returned at once, so the frame that asks to stop still gets
    // its milestones and, on a full minute, its row.
    const bool goOn = !afterFrame_ || afterFrame_();
    const UserCurrentData& user = GameDataUtils::_userData;
    milestones_.ObserveMoney(user.currentMoney, user.currentUserLevel, seconds());
    if (frames_ % kFramesPerSecond != 0) return goOn;
    const GameSnapshot now = GameSnapshot::Take();
    milestones_.Observe(now, seconds());
    if (frames_ % (60 * kFramesPerSecond) != 0) return goOn;
    // Lifetime earnings survive a reset, so the difference is the minute's earnings in a reset's minute too.
    MinuteRow row{static_cast<int>(frames_ / (60 * kFramesPerSecond)), now, now.lifetime - lifetimeAtMinute_};
    // Must follow the row above, which needs the old value: with 500 at minute one and 800 at
    // minute two, row two earns 300.
    lifetimeAtMinute_ = now.lifetime;
    rows_.push_back(std::move(row));
    return goOn;
}

void SimulatedGame::Play(double seconds, const std::function<bool()>& keepGoing) {
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and plays 20. The end is relative to
    // frames_, so a second Play carries on from the first.
    const long end = frames_ + static_cast<long>(seconds * kFramesPerSecond + 0.5);
    while (frames_ < end && !engine::Application::quitRequested()) {
        if (!Frame()) return;
        if (keepGoing && frames_ % (60 * kFramesPerSecond) == 0 && !keepGoing()) return;
    }
}
