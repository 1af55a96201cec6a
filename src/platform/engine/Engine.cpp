#include "platform/engine/Engine.h"

#include <chrono>
#include <csignal>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace rotavo::platform {

namespace {

Engine* current = nullptr;

constexpr int QUIT_SIGNALS[] = {SIGTERM, SIGINT};
volatile std::sig_atomic_t quitSignalled = 0;

// Only the flag: the loop sees it before its next frame. The default comes back so that a
// second signal still ends a program that no longer runs its loop.
extern "C" void OnQuitSignal(int signal) {
    quitSignalled = 1;
    std::signal(signal, SIG_DFL);
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    current = this;
    ReturnLargeBlocksWhenFreed();
    Time::Reset();
    Random::Shared().Seed(options_.seed);
    quitSignalled = 0;
    // A signal the caller chose to ignore (a job started in the background) stays ignored.
    if (options_.quitOnSignals)
        for (int signal : QUIT_SIGNALS)
            if (std::signal(signal, OnQuitSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
}

void Engine::ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // glibc raises its threshold for giving a block its own mapping each time such a block is
    // freed, so after the first texture or sprite raster goes, the next ones come from the heap,
    // which keeps their space once they are freed: each stage change left megabytes behind. A
    // fixed threshold also turns that adjustment off.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LARGE_BLOCK_BYTES));
#endif
}

Engine::~Engine() {
    SceneManager::Shutdown();
    modules_.clear();
    if (options_.quitOnSignals)
        for (int signal : QUIT_SIGNALS)
            if (std::signal(signal, SIG_DFL) == SIG_IGN) std::signal(signal, SIG_IGN);
    if (current == this) current = nullptr;
}

bool Engine::QuitRequested() const {
    return quitRequested_ || (options_.quitOnSignals && quitSignalled != 0);
}

Engine* Engine::Current() {
    return current;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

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
    for (int i = 0; i < count && !QuitRequested(); ++i) RunFrame(options_.headlessFrameTime);
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!QuitRequested()) {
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
