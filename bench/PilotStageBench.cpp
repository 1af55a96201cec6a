#include <benchmark/benchmark.h>

#include <string>

#include "PilotRun.h"

namespace {

// The game's own load without drawing: simulated seconds per wall second of the built-in pilot
// on one oil-rig stage, from its start until it is cleared, the run ends or two simulated
// minutes have passed. Later stages are longer, with more hazards and more people.
constexpr int MAX_FRAMES = 2 * 60 * 60;

void BM_PilotStageNotDrawn(benchmark::State& state) {
    int stage = static_cast<int>(state.range(0));
    int seed = static_cast<int>(state.range(1));
    nlohmann::json summary = rotavo::bench::TimedRuns(
        state, "--no-render --autopilot --scene testscene --stages 1 --stage " +
                   std::to_string(stage) + " --seed " + std::to_string(seed) + " --frames " +
                   std::to_string(MAX_FRAMES));
    if (summary.is_null()) return;
    double sim = summary["simSeconds"].get<double>();
    double wall = summary["wallSeconds"].get<double>();
    state.counters["simPerWall"] = sim / wall;
    // Steadier than the wall clock on a busy machine.
    state.counters["simPerCpu"] = sim / summary["cpuSeconds"].get<double>();
    state.counters["simSeconds"] = sim;
    state.counters["stagesCleared"] = summary["stagesCleared"].get<double>();
    state.SetLabel("stage " + std::to_string(stage) + ", seed " + std::to_string(seed));
}
BENCHMARK(BM_PilotStageNotDrawn)
    ->ArgsProduct({{1, 10, 30}, {1, 2, 3}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
