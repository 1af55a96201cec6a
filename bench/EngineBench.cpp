/*
 * Times an Update pass and a FixedUpdate pass over 1000 components, and the building of a
 * 20-object template instance, all on a headless engine. Each benchmark creates its Engine before
 * it fetches the active scene. The two dispatch benchmarks step one whole frame first, then call
 * the scene's pass directly, so the rest of a frame stays out of the time. The template goes
 * through a JSON file once, and the timed loop repeats only the instantiation.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/files/ContentFolder.h"

namespace {

using namespace rotavo::platform;

// A component with the kind of per-frame work game code does: read the clock, touch a field.
class Ticker : public Component {
public:
    float speed = 1.f;
    float total = 0.f;
    Ref<GameObject> target;

    // These names match the keys in the template's JSON below, so renaming one here means renaming
    // it there.
    void Reflect(Fields& fields) override {
        fields.Field("speed", speed);
        fields.Field("target", target);
    }
    void Update() override { total += speed * Time::DeltaTime(); }
    void FixedUpdate() override { total -= speed * Time::DeltaTime(); }
};

EngineOptions Headless() {
    EngineOptions options;
    options.headless = true;
    return options;
}

void BM_DispatchUpdate(benchmark::State& state) {
    Engine engine(Headless());
    for (int i = 0; i < 1000; ++i) GameObject::Create("Ticker").AddComponent<Ticker>();
    engine.StepFrames(1);  // everything started
    Scene& scene = SceneManager::ActiveScene();
    for (auto _ : state) scene.RunUpdate();
    state.SetLabel("1000 components, one Update pass");
}
BENCHMARK(BM_DispatchUpdate)->Unit(benchmark::kMicrosecond);

void BM_DispatchFixedUpdate(benchmark::State& state) {
    Engine engine(Headless());
    for (int i = 0; i < 1000; ++i) GameObject::Create("Ticker").AddComponent<Ticker>();
    engine.StepFrames(1);
    Scene& scene = SceneManager::ActiveScene();
    for (auto _ : state) {
        // The pass is called outside the engine's own loop, so the fixed step is opened and closed
        // here by hand.
        Time::BeginFixedStep();
        scene.RunFixedUpdate();
        Time::EndFixedStep();
    }
    state.SetLabel("1000 components, one FixedUpdate pass");
}
BENCHMARK(BM_DispatchFixedUpdate)->Unit(benchmark::kMicrosecond);

// Root with 19 children in two levels, two components each, one of them holding a reference.
std::string TwentyObjectTemplate() {
    std::string children;
    for (int i = 0; i < 19; ++i) {
        if (i) children += ",";
        // All 19 children point at "Part0", the first of them, which therefore refers to itself.
        children +=
            R"({"name": "Part)" + std::to_string(i) + R"(", "transform": {"position": [1, 2]},
            "components": [{"type": "Ticker", "speed": 2, "target": "Part0"}, {"type": "Ticker"}]})";
    }
    return R"({"name": "Module", "components": [{"type": "Ticker"}, {"type": "Ticker", "target": ""}],
               "children": [)" +
           children + "]}";
}

void BM_InstantiateTemplate(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "rotavo-bench-content";
    std::filesystem::create_directories(folder / "templates");
    std::ofstream(folder / "templates" / "Module.json") << TwentyObjectTemplate();
    ContentFolder::SetPath(folder);
    // The JSON names its components by the string "Ticker", so the type is registered under that
    // name before the template is loaded.
    ComponentRegistry::Register<Ticker>("Ticker");
    Engine engine(Headless());
    const Template* module = Templates::Load("Module");
    if (!module) {
        state.SkipWithError("template did not load");
        return;
    }
    Scene& scene = SceneManager::ActiveScene();
    for (auto _ : state) {
        GameObject* instance = Templates::Instantiate(*module, {1, 2, 0}, 0.f);
        benchmark::DoNotOptimize(instance);
        // Taking the instance down is not timed, but it has to happen: otherwise the scene would
        // gain 20 objects with each iteration.
        state.PauseTiming();
        Destroy(*instance);
        scene.ProcessDestructions();
        state.ResumeTiming();
    }
    state.SetLabel("20 objects, 40 components");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Logger::SetMinimumLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
