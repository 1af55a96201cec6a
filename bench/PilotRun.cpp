/*
 * Runs the game through the shell, picks the JSON summary out of its standard output and hands its
 * own wall time to the benchmark.
 */
#include "PilotRun.h"

#include <stdlib.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace rotavo::bench {

nlohmann::json RunGame(const std::string& arguments) {
    std::string folder = (std::filesystem::temp_directory_path() / "rotavo-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return {};
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                          ROTAVO_EXECUTABLE + " --data-dir '" + folder + "' --headless " +
                          arguments + " 2>/dev/null";
    // RUSAGE_CHILDREN counts only children that have ended and been waited for, so the second
    // reading must come after pclose.
    auto childSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
        };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    double cpuBefore = childSeconds();
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t count;
        while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), count);
        pclose(pipe);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // Takes the last line that starts with a brace: in "log\n{...}" the match is at 3 and the JSON
    // starts at 4. A summary on the very first line has no newline before it, hence the second
    // search.
    size_t start = output.rfind("\n{");
    start = start == std::string::npos ? output.find('{') : start + 1;
    if (start == std::string::npos) return {};
    // Broken JSON throws nothing here; it gives a discarded value, which the is_object tests turn
    // away.
    nlohmann::json summary = nlohmann::json::parse(
        output.substr(start, output.find('\n', start) - start), nullptr, false);
    if (summary.is_object()) summary["cpuSeconds"] = childSeconds() - cpuBefore;
    return summary;
}

nlohmann::json TimedRuns(benchmark::State& state, const std::string& arguments) {
    nlohmann::json summary;
    for (auto _ : state) {
        summary = RunGame(arguments);
        if (!summary.is_object()) {
            state.SkipWithError("the game printed no summary");
            return nullptr;
        }
        // This time counts only for benchmarks registered with UseManualTime.
        state.SetIterationTime(summary["wallSeconds"].get<double>());
    }
    return summary;
}

}  // namespace rotavo::bench
