#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"

namespace rotavo::platform {

struct EngineOptions {
    bool headless = false;
    // Frame time of headless runs: the clocks advance by this much each frame.
    float headlessFrameTime = 1.f / 60.f;
    std::uint64_t seed = 1;
    // SIGTERM and SIGINT ask the loop to stop, as closing the window does; a second one ends
    // the process at once. For the program's engine, not for tests that step one by hand.
    bool quitOnSignals = false;
};

// The main loop. One frame: input, pending scene load, Start of new components, physics steps
// (FixedUpdate, world step), Update, sequences, LateUpdate, tweens, destructions, render, audio.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    // Blocks this large or larger get a mapping of their own, given back to the system as soon
    // as they are freed (textures and sprite rasters are megabytes); set for the process when an
    // engine starts.
    static constexpr size_t LARGE_BLOCK_BYTES = size_t{1} << 20;
    static void ReturnLargeBlocksWhenFreed();

    const EngineOptions& Options() const { return options_; }

    void AddModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* GetModule() const {
        for (const auto& m : modules_)
            if (auto* found = dynamic_cast<T*>(m.get())) return found;
        return nullptr;
    }

    // One frame of the given real duration (clamped by Time's maximum).
    void RunFrame(float unscaledSeconds);
    // Headless: frames of the fixed frame time.
    void StepFrames(int count);
    // Real-time loop: runs until a quit is requested, honouring the target frame rate.
    void Run();
    // Both loops stop before the next frame; what the program does after them is its own.
    void Quit() { quitRequested_ = true; }
    // Quit(), or a quit signal when the options ask for it.
    bool QuitRequested() const;

    // Focus lost (true) or regained (false): components hear OnApplicationPause once per change.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }

    int FramesRun() const { return framesRun_; }
    bool InFrame() const { return inFrame_; }

private:
    EngineOptions options_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    double physicsAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    int framesRun_ = 0;
    bool inFrame_ = false;
};

}  // namespace rotavo::platform
