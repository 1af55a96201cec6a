#pragma once

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace rotavo::test {

// A headless engine with the game's modules (drawing aside) and an empty active scene, stepped by
// hand with a fixed frame time.
class EngineTest : public ::testing::Test {
protected:
    enum class Modules { GAME, NONE };

    explicit EngineTest(Modules modules = Modules::GAME) : engine(Headless()) {
        if (modules == Modules::GAME)
            EngineSetup{.headless = true, .render = false, .fullscreen = {}}.AddModules(engine);
    }

    static platform::EngineOptions Headless() {
        platform::EngineOptions options;
        options.headless = true;
        return options;
    }

    void Step(int frames = 1) { engine.StepFrames(frames); }
    // Steps until the given scaled time has passed (at least one frame).
    void StepSeconds(double seconds) {
        double until = platform::Time::Elapsed() + seconds;
        do Step();
        while (platform::Time::Elapsed() < until - 1e-6);
    }
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    platform::Engine engine;
};

}  // namespace rotavo::test
