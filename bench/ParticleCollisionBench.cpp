// What particle collisions cost per physics step: 200 particles each sweeping their last move
// through a scene of 100 loose boxes on a floor.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointSweep.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace rotavo::platform;

constexpr int PARTICLES = 200;
constexpr int BOXES = 100;

void ParticleSweeps200(benchmark::State& state) {
    auto world = std::make_unique<PhysicsWorld>(PhysicsSettings{});
    auto scene = std::make_unique<Scene>("bench");
    Random random(7);
    GameObject& floor = GameObject::Create(*scene, "Floor");
    floor.AddComponent<BoxCollider2D>().SetSize({60.f, 1.f});
    for (int i = 0; i < BOXES; ++i) {
        GameObject& box = GameObject::Create(*scene, "Box");
        box.transform().SetPosition({random.Range(-25.f, 25.f), random.Range(1.f, 12.f)});
        box.AddComponent<Rigidbody2D>();
        box.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.8f});
    }
    world->PhysicsStep();
    // A jet's worth of paths: each particle moves 0.2 units a step, a third of them into a box.
    std::vector<Vector2> from(PARTICLES), to(PARTICLES);
    for (int i = 0; i < PARTICLES; ++i) {
        from[i] = {random.Range(-25.f, 25.f), random.Range(1.f, 12.f)};
        to[i] = from[i] + Vector2{random.Range(-0.2f, 0.2f), -0.2f};
    }
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < PARTICLES; ++i)
            if (FirstSolidOnPath(from[i], to[i], 0xFFFFFFFFu)) ++hits;
    }
    benchmark::DoNotOptimize(hits);
    scene.reset();
    world.reset();
}

}  // namespace

BENCHMARK(ParticleSweeps200)->Unit(benchmark::kMicrosecond);
