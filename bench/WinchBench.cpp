// One frame of a helicopter whose winch reels its rope out and in without a pause, against the
// same frame with the rope at rest: what reeling adds to a frame.

#include <memory>

#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "app/GameComponents.h"
#include "helicopter/SimpleRotavoControls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/files/ContentFolder.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"

namespace {

using namespace rotavo;
using namespace rotavo::platform;

// The rescue model's own template with the ladder fully upgraded: a ten-piece rope.
constexpr const char* MODEL = "basic";
constexpr const char* TEMPLATE = "Rotavos/RESCUE";
constexpr int LADDER_LEVEL = 5;
// The rope travels its whole length in a second at the winch's speed.
constexpr int FRAMES_PER_TRAVEL = 60;

void BM_WinchFrame(benchmark::State& state) {
    const bool reeling = state.range(0) != 0;
    ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
    RegisterComponents();
    EngineSetup::ResetProcessState();
    GlobalPlayerState::ResetProgress();
    EngineOptions options;
    options.headless = true;
    Engine engine(options);
    EngineSetup{.headless = true, .render = false, .fullscreen = {}}.AddModules(engine);
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag(Camera::MAIN_CAMERA_TAG);
    eye.AddComponent<Camera>();
    for (const std::shared_ptr<Rotavo>& model : GlobalPlayerState::ALL_ROTAVOS)
        if (model->Id() == MODEL) {
            model->Ladder = LADDER_LEVEL;
            GlobalPlayerState::Instance().selectedRotavo = model;
        }
    const Template* source = Templates::Load(TEMPLATE);
    if (!source) {
        state.SkipWithError("the model's template did not load");
        return;
    }
    GameObject* helicopter = Templates::Instantiate(*source, {}, 0.f);
    helicopter->GetComponent<Rigidbody2D>()->SetIsKinematic(true);
    auto* controls = helicopter->GetComponent<SimpleRotavoControls>();
    // At rest the rope hangs fully let out.
    controls->isActionActive = true;
    engine.StepFrames(2 * FRAMES_PER_TRAVEL);
    int frame = 0;
    for (auto _ : state) {
        if (reeling) controls->isActionActive = (frame / FRAMES_PER_TRAVEL) % 2 == 1;
        engine.StepFrames(1);
        ++frame;
    }
    state.SetLabel(reeling ? "ten-piece rope reeling out and in" : "ten-piece rope at rest");
}
BENCHMARK(BM_WinchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
