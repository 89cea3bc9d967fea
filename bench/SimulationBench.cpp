// Speed of the balance simulator: one game hour of a new game played by each scripted player, as
// `airport --simulate 1 --player NAME` plays it (no drawing, silent, in memory).
//
//   bench_SimulationBench    the argument is the player: 0 idle, 1 greedy, 2 ads, 3 prestige.
//                            Counter "x" is game time over wall time (3600 plays an hour a second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/GameComponents.h"
#include "core/LoadingScene.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/Clock.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/Resources.h"
#include "platform/native/DesktopNativeLayer.h"
#include "sim/ScriptedPlayer.h"
#include "sim/ScriptedPlayers.h"
#include "sim/SimulatedGame.h"
#include "state/GameDataUtils.h"

namespace {

void BM_SimulatedHour(benchmark::State& state) {
    const std::string name = ScriptedPlayerNames().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(name);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Resources::SetRoot(AIRPORT_SOURCE_DATA_DIR);
    engine::Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
    RegisterGameComponents();
    engine::HeadlessDisplay display;
    engine::Renderer::SetDrawing(false);  // as airport --simulate plays without a screenshot
    double played = 0.0, wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        GameDataUtils::ResetToInitialValues();
        DesktopNativeLayer::SetParamsFile("");
        engine::Clock::Install(std::make_unique<engine::VirtualClock>());
        engine::Random::InitState(20261223);
        engine::Application::SetDisplay(&display);
        auto player = MakeScriptedPlayer(name);
        SimulatedGame game(*player);
        if (!game.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        game.Play(3600.0);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += game.seconds();
    }
    state.counters["x"] = wall > 0.0 ? played / wall : 0.0;
    engine::Application::SetDisplay(nullptr);
    engine::Application::Reset();
    engine::Audio::Shutdown();
    GameDataUtils::ResetToInitialValues();
    engine::Renderer::SetDrawing(true);
}
BENCHMARK(BM_SimulatedHour)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
