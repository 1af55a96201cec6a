#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "PilotRun.h"

namespace {

// Simulated seconds per wall second of the built-in pilot playing the oil rig, run as the
// player would start it, each seed in a fresh data folder. Without drawing it is the game's own
// load; with drawing it adds Mesa's software rasterizer at 1280 x 720. A run ends when its
// stages are cleared or at the frame cap; the counters say how far the pilot got.
constexpr int STAGES = 5;
// The soak: as many stages as an attract mode plays, where the harder modules come in.
constexpr int SOAK_STAGES = 25;
// The drawn run is slow: two simulated minutes of it measure it well enough.
constexpr int DRAWN_FRAMES = 2 * 60 * 60;

void RunStages(benchmark::State& state, int stages) {
    int seed = static_cast<int>(state.range(0));
    bool render = state.range(1) != 0;
    nlohmann::json summary = rotavo::bench::TimedRuns(
        state, "--autopilot --scene testscene --stages " + std::to_string(stages) + " --seed " +
                   std::to_string(seed) +
                   (render ? " --frames " + std::to_string(DRAWN_FRAMES) : " --no-render"));
    if (summary.is_null()) return;
    double sim = summary["simSeconds"].get<double>();
    double wall = summary["wallSeconds"].get<double>();
    state.counters["simPerWall"] = sim / wall;
    state.counters["simSeconds"] = sim;
    state.counters["framesPerWall"] = summary["frames"].get<double>() / wall;
    state.counters["stagesCleared"] = summary["stagesCleared"].get<double>();
    state.counters["saved"] = summary["saved"].get<double>();
    state.counters["deaths"] = summary["deaths"].get<double>();
    state.SetLabel(std::string(render ? "drawn at 1280 x 720" : "not drawn") + ", seed " +
                   std::to_string(seed));
}
void BM_AutopilotFiveStages(benchmark::State& state) {
    RunStages(state, STAGES);
}
// Every seed without drawing (the pilot's matrix); one seed drawn, which is slow.
BENCHMARK(BM_AutopilotFiveStages)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0}})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_AutopilotSoak(benchmark::State& state) {
    RunStages(state, SOAK_STAGES);
}
BENCHMARK(BM_AutopilotSoak)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
