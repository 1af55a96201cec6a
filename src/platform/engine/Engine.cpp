#include "platform/engine/Engine.h"

#include <chrono>
#include <thread>

#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace rotavo::platform {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : options_(options) {
    current = this;
    Time::Reset();
    Random::Shared().Seed(options_.seed);
}

Engine::~Engine() {
    SceneManager::Shutdown();
    modules_.clear();
    if (current == this) current = nullptr;
}

Engine* Engine::Current() { return current; }

void Engine::AddModule(std::unique_ptr<EngineModule> module) { modules_.push_back(std::move(module)); }

void Engine::RunFrame(float unscaledSeconds) {
    inFrame_ = true;
    Time::BeginFrame(unscaledSeconds);
    for (auto& m : modules_) m->BeginFrame();
    SceneManager::ProcessPendingLoad();
    SceneManager::ForEachScene([](Scene& s) { s.RunStarts(); });

    physicsAccumulator_ += Time::DeltaTime();
    while (physicsAccumulator_ >= Time::FIXED_DELTA_TIME) {
        physicsAccumulator_ -= Time::FIXED_DELTA_TIME;
        Time::BeginFixedStep();
        SceneManager::ForEachScene([](Scene& s) { s.RunFixedUpdate(); });
        for (auto& m : modules_) m->PhysicsStep();
        Time::EndFixedStep();
    }

    SceneManager::ForEachScene([](Scene& s) { s.RunUpdate(); });
    SceneManager::ForEachScene([](Scene& s) { s.RunSequences(); });
    SceneManager::ForEachScene([](Scene& s) { s.RunLateUpdate(); });
    for (auto& m : modules_) m->AfterLateUpdate();
    SceneManager::ForEachScene([](Scene& s) { s.ProcessDestructions(); });
    for (auto& m : modules_) m->Render();
    for (auto& m : modules_) m->EndFrame();
    ++framesRun_;
    inFrame_ = false;
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame(options_.headlessFrameTime);
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitRequested_) {
        auto frameStart = Clock::now();
        float seconds = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        RunFrame(seconds);
        int target = Time::TargetFrameRate();
        if (target > 0) {
            auto budget = std::chrono::duration<double>(1.0 / target);
            auto spent = Clock::now() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    SceneManager::ForEachScene([paused](Scene& s) { s.RunApplicationPause(paused); });
}

}  // namespace rotavo::platform
