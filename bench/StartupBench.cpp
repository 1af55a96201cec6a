#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The game run as a player starts it, in a fresh data folder, with the sprite cache in a folder
// of the benchmark's own. What it printed last, how long it took (by the clock to its summary
// line, which follows its last frame, and to its end; in processor time over all its threads,
// which a busy machine inflates less) and its peak memory.
struct GameRun {
    nlohmann::json summary;
    double summarySeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    double peakMegabytes = 0.0;
};

// A whole line starting with '{': the summary, printed after the last frame.
bool HasSummaryLine(const std::string& text) {
    for (size_t line = 0; line < text.size(); line = text.find('\n', line) + 1) {
        if (text[line] == '{' && text.find('\n', line) != std::string::npos) return true;
        if (text.find('\n', line) == std::string::npos) break;
    }
    return false;
}

GameRun RunGame(const std::vector<std::string>& flags, const fs::path& cache) {
    GameRun run;
    std::string data = (fs::temp_directory_path() / "rotavo-bench-XXXXXX").string();
    if (!::mkdtemp(data.data())) return run;
    std::vector<std::string> arguments{ROTAVO_EXECUTABLE, "--data-dir", data, "--headless"};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    int output[2];
    if (::pipe(output) != 0) return run;
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        ::dup2(output[1], STDOUT_FILENO);
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        if (run.summarySeconds == 0.0 && HasSummaryLine(text))
            run.summarySeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    std::error_code ignored;
    fs::remove_all(data, ignored);
    size_t line = text.rfind("\n{");
    line = line == std::string::npos ? text.find('{') : line + 1;
    if (line != std::string::npos)
        run.summary =
            nlohmann::json::parse(text.substr(line, text.find('\n', line) - line), nullptr, false);
    return run;
}

fs::path FreshCacheFolder() {
    std::string folder = (fs::temp_directory_path() / "rotavo-bench-cache-XXXXXX").string();
    return ::mkdtemp(folder.data()) ? fs::path(folder) : fs::path();
}

enum class StartupCache { COLD, WARM, FIRST_START };

// From the start of the process to the end of the oil rig's first drawn frame (the summary line
// the run prints right after it; `exitMs` is the process's end, teardown included). Warm: the
// caches a previous start left. Cold: no sprite cache, every sprite rasterized, with Mesa's
// shader cache as a previous start left it (a player whose sprite cache was cleared, or whose
// sprites changed with an update). First start: the whole cache folder empty, Mesa compiling
// every shader too, as on a machine that never ran the game.
void BM_StartupToFirstFrame(benchmark::State& state) {
    auto cacheState = static_cast<StartupCache>(state.range(0));
    fs::path cache = FreshCacheFolder();
    const std::vector<std::string> flags{"--scene", "testscene", "--frames", "1", "--seed", "1"};
    RunGame(flags, cache);
    double exitSeconds = 0.0, cpuSeconds = 0.0, peakMegabytes = 0.0;
    for (auto _ : state) {
        std::error_code ignored;
        if (cacheState == StartupCache::COLD) fs::remove_all(cache / "Rotavo", ignored);
        if (cacheState == StartupCache::FIRST_START)
            for (const fs::directory_entry& entry : fs::directory_iterator(cache, ignored))
                fs::remove_all(entry.path(), ignored);
        GameRun run = RunGame(flags, cache);
        if (!run.summary.is_object() || run.summarySeconds == 0.0) {
            state.SkipWithError("the game printed no summary");
            break;
        }
        state.SetIterationTime(run.summarySeconds);
        exitSeconds += run.wallSeconds;
        cpuSeconds += run.cpuSeconds;
        peakMegabytes = std::max(peakMegabytes, run.peakMegabytes);
    }
    using benchmark::Counter;
    state.counters["exitMs"] = Counter(exitSeconds * 1e3, Counter::kAvgIterations);
    state.counters["cpuMs"] = Counter(cpuSeconds * 1e3, Counter::kAvgIterations);
    state.counters["peakMB"] = peakMegabytes;
    std::error_code ignored;
    fs::remove_all(cache, ignored);
    const char* labels[] = {"cold sprite cache", "warm caches", "first start, all caches cold"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_StartupToFirstFrame)
    ->Arg(static_cast<int>(StartupCache::COLD))
    ->Arg(static_cast<int>(StartupCache::WARM))
    ->Arg(static_cast<int>(StartupCache::FIRST_START))
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The built-in pilot on the oil rig from a given stage, drawn at 1280 x 720 for twenty
// simulated seconds: simulated seconds per wall second; the time of a frame, and of its drawing
// alone (against the same run not drawn); and the memory the run had at most, which is where it
// ends when memory stays flat.
constexpr int DRAWN_FRAMES = 20 * 60;

void BM_PilotDrawn(benchmark::State& state) {
    fs::path cache = FreshCacheFolder();
    const std::vector<std::string> flags{"--autopilot",
                                         "--scene",
                                         "testscene",
                                         "--stage",
                                         std::to_string(state.range(0)),
                                         "--seed",
                                         "1",
                                         "--frames",
                                         std::to_string(DRAWN_FRAMES)};
    RunGame({"--scene", "testscene", "--frames", "1"}, cache);  // sprites in the cache, as played
    std::vector<std::string> notDrawnFlags = flags;
    notDrawnFlags.push_back("--no-render");
    GameRun run, notDrawn;
    for (auto _ : state) {
        run = RunGame(flags, cache);
        notDrawn = RunGame(notDrawnFlags, cache);
        if (!run.summary.is_object() || !notDrawn.summary.is_object()) {
            state.SkipWithError("the game printed no summary");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
    }
    std::error_code ignored;
    fs::remove_all(cache, ignored);
    if (!run.summary.is_object() || !notDrawn.summary.is_object()) return;
    double wall = run.summary["wallSeconds"].get<double>();
    double frames = run.summary["frames"].get<double>();
    state.counters["simPerWall"] = run.summary["simSeconds"].get<double>() / wall;
    state.counters["frameMs"] = wall / frames * 1e3;
    state.counters["drawMs"] =
        (wall - notDrawn.summary["wallSeconds"].get<double>()) / frames * 1e3;
    state.counters["cpuFrameMs"] = run.cpuSeconds / frames * 1e3;
    state.counters["drawCpuMs"] = (run.cpuSeconds - notDrawn.cpuSeconds) / frames * 1e3;
    state.counters["peakMB"] = run.peakMegabytes;
    state.SetLabel("stage " + std::to_string(state.range(0)));
}
BENCHMARK(BM_PilotDrawn)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
