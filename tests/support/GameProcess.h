#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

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

// The last line of the output that holds a JSON object (the headless summary); null when none.
nlohmann::json LastJsonLine(const std::string& output);

}  // namespace rotavo::test
