#pragma once

#include <optional>

namespace rotavo {

namespace platform {
class Engine;
}

// The engine modules the game runs with, in loop order: input first, so a frame reads the
// events polled at its start.
struct EngineSetup {
    static constexpr const char* WINDOW_TITLE = "Rotavo";

    bool headless = false;
    // Headless runs draw too (for screenshots); tests of game rules leave the drawing out.
    bool render = true;
    std::optional<bool> fullscreen;  // unset: the player's last choice

    // Settings from content the modules read when created (layer names, the language).
    static void LoadContentSettings();
    // The engine's and the game's process-wide state back to a fresh start, content settings
    // loaded again: what every test begins with, whatever ran before it.
    static void ResetProcessState();
    void AddModules(platform::Engine& engine) const;
};

}  // namespace rotavo
