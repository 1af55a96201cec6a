/*
 * Starts the game through the shell as a child process and turns its end into a GameRun. RunGame()
 * reads a pipe until it closes and then reaps the child, both against one deadline, while
 * BackgroundGame sends the output to a file and reads it only in Wait(). The JSON helpers then
 * pick the summary out of the captured text. A child may be reaped only once, so BackgroundGame
 * keeps the status in status_ and marks it with ended_.
 */
#include "support/GameProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "support/TempFolder.h"

namespace rotavo::test {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds until the deadline, at least 0.
int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast drops fractions, so less than a millisecond left already counts as 0 and ends the
    // callers' loops.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Reads the child's output until it closes it or the deadline passes; false on the deadline.
bool ReadUntilClosed(int from, std::string& output, Clock::time_point deadline) {
    std::array<char, 4096> buffer{};
    for (;;) {
        int left = MillisecondsLeft(deadline);
        if (left == 0) return false;
        pollfd ready{from, POLLIN, 0};
        int polled = poll(&ready, 1, left);
        if (polled < 0 && errno != EINTR) return true;
        // A poll that timed out or was interrupted goes back to the top, where the deadline is
        // checked again.
        if (polled <= 0) continue;
        ssize_t count = read(from, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        // A count of 0 means that every copy of the pipe's write end is closed. A read error also
        // ends the reading, and the exit status then decides the result.
        if (count <= 0) return true;
        output.append(buffer.data(), static_cast<size_t>(count));
    }
}

// The child's exit status, or nothing when it is still running at the deadline.
std::optional<int> WaitUntil(pid_t child, Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        // waitpid() failed, so there is no status to report. WIFEXITED is false for -1, which
        // makes RunGame() give exit code -1.
        if (done < 0 && errno != EINTR) return -1;
        if (MillisecondsLeft(deadline) == 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

GameRun RunGame(const std::string& arguments, const GameRunOptions& options) {
    // Lives until the function returns, so a run without its own dataDir has its folder until the
    // child is reaped.
    TempFolder ownData;
    const std::filesystem::path& data = options.dataDir.empty() ? ownData.Path() : options.dataDir;
    std::string command = options.environment + " " + ROTAVO_EXECUTABLE + " --data-dir '" +
                          data.string() + "' " + arguments +
                          (options.withErrors ? " 2>&1" : " 2>/dev/null");
    GameRun run;
    int output[2];
    if (pipe(output) != 0) return run;
    pid_t child = fork();
    if (child == 0) {
        // A group of its own, so a timeout stops the shell and the game together.
        setpgid(0, 0);
        // The shell inherits this as its stdout, and the redirection at the end of the command
        // sends stderr to the same pipe or drops it.
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's copy of the write end must go, or the read would never see the end of the
    // output.
    close(output[1]);
    if (child < 0) {
        close(output[0]);
        return run;
    }
    // Set in the parent as well as in the child, so the group exists whichever of the two runs
    // first and kill(-child) can reach it.
    setpgid(child, child);
    Clock::time_point deadline = Clock::now() + options.timeout;
    bool closed = ReadUntilClosed(output[0], run.output, deadline);
    close(output[0]);
    // Closed output doesn't mean that the process has ended, so the wait uses what is left of the
    // same deadline.
    std::optional<int> status = closed ? WaitUntil(child, deadline) : std::nullopt;
    if (!status) {
        kill(-child, SIGKILL);
        // Reaps the killed shell, so no zombie stays behind.
        waitpid(child, nullptr, 0);
        ADD_FAILURE() << "The game was still running after " << options.timeout.count()
                      << " s and was stopped: rotavo " << arguments << "\nIts output so far:\n"
                      << run.output;
        return run;
    }
    run.exitCode = WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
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

// Reaps the child without blocking if it has ended. The status is kept for Wait(), which can't ask
// the system for it again.
bool BackgroundGame::Running() {
    if (pid_ > 0 && !ended_) ended_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return pid_ > 0 && !ended_;
}

void BackgroundGame::Signal(int signal) {
    // Checking first keeps the signal from going to a process id that was already reaped and may
    // have been reused.
    if (Running()) kill(pid_, signal);
}

GameRun BackgroundGame::Wait() {
    GameRun run;
    if (pid_ <= 0) return run;
    if (!ended_ && waitpid(pid_, &status_, 0) != pid_) return run;
    // A later Wait() returns a default GameRun, and Started() is false from here on.
    pid_ = -1;
    run.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    std::ifstream output(outputFolder_ / "output");
    std::ostringstream text;
    text << output.rdbuf();
    run.output = text.str();
    return run;
}

nlohmann::json LastJsonLine(const std::string& output) {
    // For "a\n{"x":1}\nbye" the match is at 1, so start becomes 2 and the text up to the newline
    // at 9 is parsed. Without such a match the first brace anywhere is used.
    size_t start = output.rfind("\n{");
    start = start == std::string::npos ? output.find('{') : start + 1;
    if (start == std::string::npos) return nullptr;
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object() check in
    // ScriptedRunSummary().
    return nlohmann::json::parse(output.substr(start, output.find('\n', start) - start), nullptr,
                                 false);
}

nlohmann::json ScriptedRunSummary(const GameRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("nothing to click"), std::string::npos) << run.output;
    nlohmann::json summary = LastJsonLine(run.output);
    EXPECT_TRUE(summary.is_object()) << run.output;
    return summary;
}

nlohmann::json UiElement(const nlohmann::json& summary, const std::string& path) {
    for (const auto& element : summary["ui"])
        if (element["path"] == path) return element;
    return nullptr;
}

}  // namespace rotavo::test
