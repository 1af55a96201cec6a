#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// Creates one template over and over at random points of a rectangle around itself, at a random
// interval, either endlessly or a given number of times (a spray of coins).
class ConstantSpawner : public platform::Component {
public:
    static constexpr int UNLIMITED = -1;
    // The vertical push a spawned body gets on its first step, at most, either way, unless the
    // spawner sets its own (a light scrap would be flung off the screen by a coin's push).
    static constexpr float SPAWN_FORCE = 9000.f;

    // The rectangle, relative to the spawner's position, in which spawns appear.
    struct SpawnArea {
        float x = 0.f;
        float y = 0.f;
        float width = 0.f;
        float height = 0.f;

        void Reflect(platform::Fields& fields);
    };

    platform::TemplateRef spawnTemplate;
    SpawnArea spawnArea;
    float baseSpawnTime = 1.f;
    float spawnRange = 0.f;
    float spawnForce = SPAWN_FORCE;
    float spawnTime = 0.f;
    float timer = 0.f;
    // Spawns left; UNLIMITED never runs out. Set by the creator right after creation.
    int spawnCount = UNLIMITED;
    // A spent spawner removes itself (a spray that has thrown all its coins).
    bool destroyWhenSpent = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    bool Spent() const { return spawnCount != UNLIMITED && spawnCount <= 0; }
    void DrawSpawnTime();
    void Spawn();
};

}  // namespace rotavo
