#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rotavo {

// What the player or a tool asked for on the command line.
struct CommandLine {
    // Bounds of the numbers the command line takes.
    static constexpr int MAX_STAGE = 10'000;
    static constexpr int MAX_STAGES = 1'000;
    static constexpr int MAX_FRAMES = 10'000'000;  // 46 hours of game time

    bool help = false;
    bool version = false;
    bool validateContent = false;
    bool headless = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; unset keeps the saved choice
    std::string scene;               // empty: the game's first scene
    std::uint64_t seed = 1;
    bool seedGiven = false;
    int frames = 600;
    bool framesGiven = false;  // with --stages, --frames caps the run
    int stage = 1;             // the stage a level scene starts at
    // The id of the catalogue model to fly instead of the selected one; empty: the player's.
    std::string rotavo;
    std::string dataDir;
    std::string screenshot;
    std::string inputScript;  // a file of timed input steps to play
    bool autopilot = false;   // the built-in pilot flies
    // Play until this many stages are cleared or the run is over; 0: frames only (headless) or
    // until the player quits. In a window only with the pilot (the attract mode).
    int stages = 0;
    bool noRender = false;  // with --headless: nothing is drawn (timing runs)

    // A tool command instead of the game: "save dump [FILE]", "timers dump [FILE]".
    enum class Tool { None, SaveDump, TimersDump };
    Tool tool = Tool::None;
    std::string toolFile;  // empty: the player's own file

    // On failure the error text says what was wrong; the program exits with code 2.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments,
                                            std::string& error);
    static std::string Usage();
};

}  // namespace rotavo
