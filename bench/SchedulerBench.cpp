// One scheduler pass with 200 pending entries (none due, then 10 due), and one frame of the game
// scene with nothing in it but the game object.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "core/GameComponents.h"
#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

void BM_SchedulerPass_NothingDue(benchmark::State& state) {
    GameController gc;
    for (int i = 0; i < 200; ++i) gc.mLogicScheduler.Schedule([] {}, 1.0e7f, "Job" + std::to_string(i));
    for (auto _ : state) {
        gc.mLogicScheduler.OnLoginLoop(gc.mLogicLoopIndex);
        ++gc.mLogicLoopIndex;
    }
    state.counters["pending"] = static_cast<double>(gc.mLogicScheduler.PendingCount());
}
BENCHMARK(BM_SchedulerPass_NothingDue);

void BM_SchedulerPass_TenDue(benchmark::State& state) {
    GameController gc;
    LogicScheduler& s = gc.mLogicScheduler;
    for (int i = 0; i < 190; ++i) s.Schedule([] {}, 1.0e7f, "Job" + std::to_string(i));
    // Ten keyed jobs that re-arm themselves every tick, the way the periodic jobs do.
    std::vector<std::function<void()>> jobs(10);
    for (int i = 0; i < 10; ++i) {
        std::string key = "Loop" + std::to_string(i);
        jobs[static_cast<std::size_t>(i)] = [&s, &jobs, i, key] { s.Schedule(jobs[static_cast<std::size_t>(i)], 1.0f / 60.0f, key); };
        s.Schedule(jobs[static_cast<std::size_t>(i)], 0.0f, key);
    }
    for (auto _ : state) {
        s.OnLoginLoop(gc.mLogicLoopIndex);
        ++gc.mLogicLoopIndex;
    }
    state.counters["pending"] = static_cast<double>(s.PendingCount());
}
BENCHMARK(BM_SchedulerPass_TenDue);

void BM_EmptyGameSceneFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Application::Reset();
    engine::Clock::Install(std::make_unique<engine::VirtualClock>());
    RegisterGameComponents();
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    for (auto _ : state) engine::Application::RunFrame(1.0f / 60.0f);
    engine::Application::Reset();
}
BENCHMARK(BM_EmptyGameSceneFrame);

}  // namespace
