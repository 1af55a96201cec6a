#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/ContentFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace rotavo::platform;

const char* const SPRITES[] = {"Samples/Crate", "Samples/Cloud", "Samples/Helicopter",
                               "Samples/Raft", "Samples/TailRotor"};

// The busiest stage: 400 sprites (turned, scaled, some mirrored) over 17.8 x 10 units, 30 smoke
// and spray emitters, 10 ropes, drawn by one camera into a 1280 x 720 picture.
void BuildBusyStage(int sprites, int emitters, int lines) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<Camera>();
    for (int i = 0; i < sprites; ++i) {
        GameObject& object = GameObject::Create("Sprite");
        float x = -8.5f + 17.f * static_cast<float>(i % 25) / 24.f;
        float y = -4.5f + 9.f * static_cast<float>(i / 25) / 15.f;
        object.transform().SetPosition({x, y, 0.f});
        object.transform().SetRotation(static_cast<float>(i * 37 % 360));
        float scale = 0.3f + 0.1f * static_cast<float>(i % 4);
        object.transform().SetLocalScale({i % 3 == 0 ? -scale : scale, scale, 1.f});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(SPRITES[i % 5]);
        renderer.sortingOrder = i % 7;
    }
    for (int i = 0; i < emitters; ++i) {
        GameObject& object = GameObject::Create("Emitter");
        object.transform().SetPosition(
            {-8.f + 16.f * static_cast<float>(i) / 29.f, (i % 2) ? 2.f : -2.f, 0.f});
        auto& e = object.AddComponent<ParticleEmitter>();
        e.emissionRate = 25.f;
        e.startLifetime = {1.f, 1.6f};
        e.startSpeed = {0.5f, 1.5f};
        e.spread = 60.f;
        e.startSize = {0.2f, 0.4f};
        e.sizeOverLifetime = {1.f, 2.5f};
        e.colorAtDeath = {1.f, 1.f, 1.f, 0.f};
        e.simulationSpace = SimulationSpace::World;
        e.sortingOrder = 8;
    }
    for (int i = 0; i < lines; ++i) {
        auto& line = GameObject::Create("Rope").AddComponent<LineRenderer>();
        float x = -7.f + 1.5f * static_cast<float>(i);
        line.SetPositions(
            {{x, 4.f, 0.f}, {x + 0.3f, 2.f, 0.f}, {x - 0.2f, 0.f, 0.f}, {x + 0.1f, -2.f, 0.f}});
        line.SetWidth(0.06f);
        line.sortingOrder = 9;
    }
}

// A headless engine with the render module at 1280 x 720 and the busy stage, warmed up.
class BusyStage {
public:
    BusyStage(int sprites, int emitters, int lines) : engine_(Headless()) {
        Logger::SetMinimumLevel(LogLevel::Warning);
        ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
        RenderOptions render;
        render.headless = true;
        engine_.AddModule(std::make_unique<RenderModule>(render));
        module_ = engine_.GetModule<RenderModule>();
        BuildBusyStage(sprites, emitters, lines);
        engine_.StepFrames(120);  // sprites rasterized, emitters at their steady count
        module_->CaptureFrame(3);
    }
    Engine& engine() { return engine_; }
    RenderModule& module() { return *module_; }

private:
    static EngineOptions Headless() {
        EngineOptions options;
        options.headless = true;
        return options;
    }
    Engine engine_;
    RenderModule* module_;
};

constexpr int FRAMES_PER_READ_BACK = 10;

// Whole frames (update and drawing). The renderer works asynchronously; every tenth frame is read
// back (a screenshot), which waits until everything queued is drawn, so the time per frame
// covers all of the drawing.
void BM_BusyStageFrame(benchmark::State& state) {
    BusyStage stage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
    int frame = 0;
    for (auto _ : state) {
        stage.engine().StepFrames(1);
        if (++frame % FRAMES_PER_READ_BACK == 0)
            benchmark::DoNotOptimize(stage.module().CaptureFrame(3));
    }
    state.SetLabel(stage.module().RendererName());
}
BENCHMARK(BM_BusyStageFrame)->Args({400, 30, 10})->Args({400, 0, 0})->Unit(benchmark::kMillisecond);

// Reading the 1280 x 720 picture back as RGB (a screenshot).
void BM_ReadBackFrame(benchmark::State& state) {
    BusyStage stage(0, 0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(stage.module().CaptureFrame(3));
}
BENCHMARK(BM_ReadBackFrame)->Unit(benchmark::kMillisecond);

}  // namespace
