#include "support/GameProcess.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "support/TempFolder.h"

namespace rotavo::test {

GameRun RunGame(const std::string& arguments, const GameRunOptions& options) {
    TempFolder ownData;
    const std::filesystem::path& data = options.dataDir.empty() ? ownData.Path() : options.dataDir;
    std::string command = options.environment + " " + ROTAVO_EXECUTABLE + " --data-dir '" +
                          data.string() + "' " + arguments +
                          (options.withErrors ? " 2>&1" : " 2>/dev/null");
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t count;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), count);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

nlohmann::json LastJsonLine(const std::string& output) {
    size_t start = output.rfind("\n{");
    start = start == std::string::npos ? output.find('{') : start + 1;
    if (start == std::string::npos) return nullptr;
    return nlohmann::json::parse(output.substr(start, output.find('\n', start) - start), nullptr,
                                 false);
}

}  // namespace rotavo::test
