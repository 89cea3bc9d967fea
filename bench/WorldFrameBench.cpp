// Cost of one frame of the world at 60 frames per second (its fixed steps included): the three
// cities built at Airline level 21 with nine planes on every tower (81 planes), no drawing.
//
//   bench_WorldFrameBench    the current city is given as the argument: 1 (every plane of the three
//                            cities flies visibly), 2 (the first city's planes fly invisibly).
//                            Counters: planes flying, pending scheduler entries and running tweens.
#include <benchmark/benchmark.h>

#include "support/FullWorld.h"
#include "engine/tween/TweenManager.h"

namespace {

using benchsupport::BuildWorld;
using benchsupport::kFrame;

void BM_WorldFrame(benchmark::State& state) {
    std::string error;
    if (!BuildWorld(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) engine::Application::RunFrame(kFrame);
    int flying = 0;
    for (const auto& [name, controller] : GameController::_instance->_MapRoot->_planeController)
        for (int k = 0; k < 3; ++k)
            for (PlaneItem* p : *controller->PlanesOfTower(k)) flying += p->isFlying ? 1 : 0;
    state.counters["flying"] = flying;
    // Pending scheduler entries and running tweens at the end: flat however long the benchmark runs.
    state.counters["tweens"] = engine::TweenManager::Instance().ActiveCount();
    state.counters["entries"] = static_cast<double>(GameController::_instance->mLogicScheduler.mScheduleList.size());
    engine::Application::Reset();
    engine::Audio::Shutdown();
    GameDataUtils::ResetToInitialValues();
}
BENCHMARK(BM_WorldFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
