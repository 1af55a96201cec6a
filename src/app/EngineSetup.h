#pragma once

namespace rotavo {

namespace platform {
class Engine;
}

// The engine modules the game runs with, in loop order: input first, so a frame reads the
// events polled at its start.
struct EngineSetup {
    bool headless = false;
    // The window (it draws headless too, for screenshots), physics and tweens: what a scene needs
    // to play. Tests of bare components leave them out and add what they use.
    bool world = false;

    void AddModules(platform::Engine& engine) const;
};

}  // namespace rotavo
