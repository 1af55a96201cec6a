#pragma once

#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace rotavo::bench {

// Runs the game headless as a player starts it, in a fresh data folder, with `arguments` after
// "--headless", and returns the summary line it prints (null when it printed none), with the
// processor time the whole run took, all threads and start-up included, as "cpuSeconds".
nlohmann::json RunGame(const std::string& arguments);

// One game run per iteration of `state`, each timed by the run's own wall clock; the last run's
// summary, or null (and the benchmark skipped) when a run printed none.
nlohmann::json TimedRuns(benchmark::State& state, const std::string& arguments);

}  // namespace rotavo::bench
