// Cost of one frame of the world at 60 frames per second (its fixed steps included): the three
// cities built at Airline level 21 with nine planes on every tower (81 planes), no drawing.
//
//   bench_WorldFrameBench    the current city is given as the argument: 1 (every plane of the three
//                            cities flies visibly), 2 (the first city's planes fly invisibly).
//                            Counters: planes flying, pending scheduler entries and running tweens.
//   AIRPORT_BENCH_ITERATIONS=600 valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' \
//     bench_WorldFrameBench --benchmark_filter=/1
//                            counts the instructions of 600 timed frames only (the same count
//                            whatever the machine's load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "support/FullWorld.h"
#include "engine/tween/TweenManager.h"

namespace {

using benchsupport::BuildWorld;
using benchsupport::kFrame;

// One frame of the timed loop, apart from the frames that build the world: valgrind's
// --toggle-collect='*MeasuredFrame*' counts only these.
[[gnu::noinline]] void MeasuredFrame() { engine::Application::RunFrame(kFrame); }

void BM_WorldFrame(benchmark::State& state) {
    std::string error;
    if (!BuildWorld(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) MeasuredFrame();
    int flying = 0;
    for (const auto& [name, controller] : GameController::_instance->_MapRoot->_planeController)
        for (int k = 0; k < 3; ++k)
            for (PlaneItem* p : *controller->PlanesOfTower(k)) flying += p->isFlying ? 1 : 0;
    state.counters["flying"] = flying;
    // Pending scheduler entries and running tweens at the end: flat however long the benchmark runs.
    state.counters["tweens"] = engine::TweenManager::Instance().ActiveCount();
    state.counters["entries"] = static_cast<double>(GameController::_instance->mLogicScheduler.PendingCount());
    engine::Application::Reset();
    engine::Audio::Shutdown();
    GameDataUtils::ResetToInitialValues();
}
// AIRPORT_BENCH_ITERATIONS=N runs exactly N frames, so that counted instructions compare.
const benchmark::internal::Benchmark* const kRegistered = [] {
    auto* b = benchmark::RegisterBenchmark("BM_WorldFrame", BM_WorldFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("AIRPORT_BENCH_ITERATIONS")) b->Iterations(std::max(1LL, std::atoll(n)));
    return b;
}();

}  // namespace
