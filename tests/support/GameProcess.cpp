#include "support/GameProcess.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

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

BackgroundGame::BackgroundGame(const std::string& arguments, const GameRunOptions& options) {
    // "exec", so that the process signalled is the game and not a shell.
    std::string command = options.environment + " exec " + ROTAVO_EXECUTABLE + " --data-dir '" +
                          options.dataDir.string() + "' " + arguments + " >'" +
                          (outputFolder_ / "output").string() + "'" +
                          (options.withErrors ? " 2>&1" : " 2>/dev/null");
    pid_ = fork();
    if (pid_ == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

BackgroundGame::~BackgroundGame() {
    Signal(SIGKILL);
    Wait();
}

bool BackgroundGame::Running() {
    if (pid_ > 0 && !ended_) ended_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return pid_ > 0 && !ended_;
}

void BackgroundGame::Signal(int signal) {
    if (Running()) kill(pid_, signal);
}

GameRun BackgroundGame::Wait() {
    GameRun run;
    if (pid_ <= 0) return run;
    if (!ended_ && waitpid(pid_, &status_, 0) != pid_) return run;
    pid_ = -1;
    run.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    std::ifstream output(outputFolder_ / "output");
    std::ostringstream text;
    text << output.rdbuf();
    run.output = text.str();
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
