// One physics step of the same 300-body scene through our physics layer and through raw Box2D.

#include <time.h>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace rotavo::platform;

// The scene: a floor between two walls, 70 boxes and 70 circles dropped in a loose grid, and 40
// chains of 4 hinged pieces hanging from fixed points above them: 300 bodies of 1 kg each.
struct Piece {
    enum class Kind { Box, Circle, ChainLink } kind;
    Vector2 position;
    Vector2 size;  // box and link size; circles use x as the diameter
    int chainIndex = 0;
};

constexpr int CHAINS = 40;
constexpr int LINKS = 4;
constexpr float LINK_LENGTH = 0.5f;
constexpr float CHAIN_TOP = 14.f;
// Steps from a fresh scene before it is built again: the piles fall, tumble and settle.
constexpr int STEPS_PER_SCENE = 250;

std::vector<Piece> ScenePieces() {
    std::vector<Piece> pieces;
    for (int i = 0; i < 140; ++i) {
        float x = -20.f + static_cast<float>(i % 20) * 2.f + 0.3f * static_cast<float>(i % 3);
        float y = 1.f + static_cast<float>(i / 20) * 1.3f;
        float s = 0.6f + 0.1f * static_cast<float>(i % 4);
        pieces.push_back({i % 2 ? Piece::Kind::Circle : Piece::Kind::Box, {x, y}, {s, s}});
    }
    for (int c = 0; c < CHAINS; ++c)
        for (int k = 0; k < LINKS; ++k)
            pieces.push_back({Piece::Kind::ChainLink,
                              {-19.5f + static_cast<float>(c),
                               CHAIN_TOP - LINK_LENGTH * (static_cast<float>(k) + 0.5f)},
                              {0.1f, LINK_LENGTH},
                              k});
    return pieces;
}

const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = ScenePieces();
    return pieces;
}

struct Wall {
    Vector2 center, size;
};
constexpr Wall WALLS[] = {
    {{0.f, -0.5f}, {60.f, 1.f}}, {{-25.f, 10.f}, {1.f, 20.f}}, {{25.f, 10.f}, {1.f, 20.f}}};

// Through our layer: objects with Rigidbody2D, colliders and HingeJoint2D.
class LayerScene {
public:
    LayerScene()
        : world_(std::make_unique<PhysicsWorld>(PhysicsSettings{})),
          scene_(std::make_unique<Scene>("bench")) {
        for (const Wall& wall : WALLS) {
            GameObject& object = GameObject::Create(*scene_, "Wall");
            object.transform().SetPosition(wall.center);
            object.AddComponent<BoxCollider2D>().SetSize(wall.size);
        }
        Rigidbody2D* previous = nullptr;
        for (const Piece& piece : Pieces()) {
            GameObject& object = GameObject::Create(*scene_, "Piece");
            object.transform().SetPosition(piece.position);
            auto& body = object.AddComponent<Rigidbody2D>();
            if (piece.kind == Piece::Kind::Circle) {
                object.AddComponent<CircleCollider2D>().SetRadius(piece.size.x * 0.5f);
            } else {
                object.AddComponent<BoxCollider2D>().SetSize(piece.size);
            }
            if (piece.kind == Piece::Kind::ChainLink) {
                auto& hinge = object.AddComponent<HingeJoint2D>();
                hinge.SetAutoConfigureConnectedAnchor(false);
                hinge.SetAnchor({0.f, LINK_LENGTH * 0.5f});
                hinge.SetConnectedAnchor(piece.chainIndex == 0
                                             ? Vector2{piece.position.x, CHAIN_TOP}
                                             : Vector2{0.f, -LINK_LENGTH * 0.5f});
                hinge.SetConnectedBody(piece.chainIndex == 0 ? nullptr : previous);
            }
            previous = &body;
        }
    }
    ~LayerScene() {
        scene_.reset();  // the objects leave the world before it goes
        world_.reset();
    }
    void Step() { world_->PhysicsStep(); }
    int Bodies() const { return world_->BodyCount(); }

private:
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<Scene> scene_;
};

// The same scene built on Box2D directly.
class RawScene {
public:
    RawScene() : world_(b2Vec2(0.f, -9.81f)) {
        b2BodyDef groundDef;
        b2Body* ground = world_.CreateBody(&groundDef);
        for (const Wall& wall : WALLS) {
            b2BodyDef def;
            def.position.Set(wall.center.x, wall.center.y);
            b2PolygonShape box;
            box.SetAsBox(wall.size.x * 0.5f, wall.size.y * 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.friction = 0.4f;
            world_.CreateBody(&def)->CreateFixture(&fixture);
        }
        b2Body* previous = nullptr;
        for (const Piece& piece : Pieces()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(piece.position.x, piece.position.y);
            def.angularDamping = 0.05f;
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef fixture;
            fixture.friction = 0.4f;
            float area;
            if (piece.kind == Piece::Kind::Circle) {
                circle.m_radius = piece.size.x * 0.5f;
                fixture.shape = &circle;
                area = b2_pi * circle.m_radius * circle.m_radius;
            } else {
                box.SetAsBox(piece.size.x * 0.5f, piece.size.y * 0.5f);
                fixture.shape = &box;
                area = piece.size.x * piece.size.y;
            }
            fixture.density = 1.f / area;  // 1 kg, as in the layer's scene
            body->CreateFixture(&fixture);
            if (piece.kind == Piece::Kind::ChainLink) {
                b2RevoluteJointDef hinge;
                hinge.bodyA = piece.chainIndex == 0 ? ground : previous;
                hinge.bodyB = body;
                hinge.localAnchorA = piece.chainIndex == 0 ? b2Vec2(piece.position.x, CHAIN_TOP)
                                                           : b2Vec2(0.f, -LINK_LENGTH * 0.5f);
                hinge.localAnchorB.Set(0.f, LINK_LENGTH * 0.5f);
                world_.CreateJoint(&hinge);
            }
            previous = body;
        }
    }
    void Step() { world_.Step(Time::FIXED_DELTA_TIME, 8, 3); }
    int Bodies() const { return world_.GetBodyCount() - 4; }  // less the ground and the walls

private:
    b2World world_;
};

template <class SceneKind>
void PhysicsStep(benchmark::State& state) {
    auto scene = std::make_unique<SceneKind>();
    int steps = 0;
    for (auto _ : state) {
        if (steps == STEPS_PER_SCENE) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<SceneKind>();
            steps = 0;
            state.ResumeTiming();
        }
        scene->Step();
        ++steps;
    }
    state.counters["bodies"] = scene->Bodies();
}

void PhysicsStepOurLayer(benchmark::State& state) {
    PhysicsStep<LayerScene>(state);
}
void PhysicsStepRawBox2D(benchmark::State& state) {
    PhysicsStep<RawScene>(state);
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One whole scene, built and stepped through, in seconds of this thread's work.
template <class SceneKind>
double SceneSeconds() {
    SceneKind scene;
    double start = ThreadSeconds();
    for (int step = 0; step < STEPS_PER_SCENE; ++step) scene.Step();
    return ThreadSeconds() - start;
}

// The ratio in one run: whole scenes through each side in turn, on this thread's own clock, so
// a busy machine slows both alike.
void PhysicsLayerOverRawBox2D(benchmark::State& state) {
    double layerSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        layerSeconds += SceneSeconds<LayerScene>();
        rawSeconds += SceneSeconds<RawScene>();
    }
    double steps = static_cast<double>(state.iterations()) * STEPS_PER_SCENE;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["layerStepUs"] = layerSeconds * 1e6 / steps;
    state.counters["rawStepUs"] = rawSeconds * 1e6 / steps;
}
BENCHMARK(PhysicsLayerOverRawBox2D)->Unit(benchmark::kMillisecond)->Iterations(20);

// Whole scenes of 250 steps, so both runs see the same phases in the same proportion.
BENCHMARK(PhysicsStepOurLayer)->Unit(benchmark::kMicrosecond)->Iterations(STEPS_PER_SCENE * 20);
BENCHMARK(PhysicsStepRawBox2D)->Unit(benchmark::kMicrosecond)->Iterations(STEPS_PER_SCENE * 20);

}  // namespace
