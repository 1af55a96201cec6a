#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace rotavo::test {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

struct GameRunOptions {
    std::string environment;        // "NAME=value ..." set for the run
    std::filesystem::path dataDir;  // empty: a private folder that goes away afterwards
    bool withErrors = true;         // stderr joins stdout in `output`
    // A game still running then is stopped, and the test fails saying so.
    std::chrono::seconds timeout{300};
};

// Runs the game's executable with `arguments` and captures what it prints. A run stopped at its
// timeout has exit code -1.
GameRun RunGame(const std::string& arguments, const GameRunOptions& options = {});

// The game's executable started in the background, to be signalled while it runs. Its output
// goes to a file, so a chatty run never blocks on a full pipe.
class BackgroundGame {
public:
    // `options.dataDir` is required: the caller watches the game's files there.
    BackgroundGame(const std::string& arguments, const GameRunOptions& options);
    ~BackgroundGame();  // kills a game still running
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running();
    void Signal(int signal);
    // Waits for the game to end; the exit code is -1 when a signal ended it.
    GameRun Wait();

private:
    TempFolder outputFolder_;
    int pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

// The last line of the output that holds a JSON object (the headless summary); null when none.
nlohmann::json LastJsonLine(const std::string& output);

// The summary of a run driven by an input script; the test fails unless the run ended well and
// every click found its target.
nlohmann::json ScriptedRunSummary(const GameRun& run);

// The element of the summary's "ui" list at `path`; null when it is not drawn.
nlohmann::json UiElement(const nlohmann::json& summary, const std::string& path);

}  // namespace rotavo::test
