/*
 * Adds up frame time until it passes a drawn interval, then spawns once, resets the timer and
 * draws the next interval. Start draws the first interval, so it too follows the configured times.
 * A limited `spawnCount` falls with each spawn until Spent stops the cycle.
 */
#include "level/ConstantSpawner.h"

#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void ConstantSpawner::SpawnArea::Reflect(Fields& fields) {
    fields.Field("x", x, Range::WORLD);
    fields.Field("y", y, Range::WORLD);
    fields.Field("width", width, Range::DISTANCE);
    fields.Field("height", height, Range::DISTANCE);
}

void ConstantSpawner::Reflect(Fields& fields) {
    fields.Field("spawnTemplate", spawnTemplate);
    fields.Field("spawnArea", spawnArea);
    fields.Field("baseSpawnTime", baseSpawnTime, Range::SECONDS);
    fields.Field("spawnRange", spawnRange, Range::SECONDS);
    fields.Field("spawnForce", spawnForce, Range::NON_NEGATIVE);
    fields.Field("spawnCount", spawnCount, Range::AtLeast(UNLIMITED));
    fields.Field("destroyWhenSpent", destroyWhenSpent);
}

void ConstantSpawner::Start() {
    DrawSpawnTime();
}

void ConstantSpawner::Update() {
    // A spent spawner goes on the update after its last spawn.
    if (destroyWhenSpent && Spent()) {
        Destroy(gameObject());
        return;
    }
    timer += Time::DeltaTime();
    if (timer <= spawnTime || Spent()) return;
    if (spawnCount != UNLIMITED) --spawnCount;
    Spawn();
    // Time beyond the interval is dropped, so a long frame gives one spawn and not a burst.
    timer = 0.f;
    DrawSpawnTime();
}

void ConstantSpawner::DrawSpawnTime() {
    // A base of 1 with a range of 0.25 gives 0.75 to 1.25 seconds.
    spawnTime = baseSpawnTime + Random::Shared().Range(-spawnRange, spawnRange);
}

void ConstantSpawner::Spawn() {
    const Template* source = spawnTemplate.Get();
    if (!source) return;
    Random& random = Random::Shared();
    const Vector3 origin = transform().Position();
    // The area's x and y mark its lower corner, not its centre: a spawner at x 10 with an area x
    // of -2 and width 4 spawns between 8 and 12.
    const float x = origin.x + spawnArea.x;
    const float y = origin.y + spawnArea.y;
    const Vector3 at{random.Range(x, x + spawnArea.width), random.Range(y, y + spawnArea.height),
                     0.f};
    GameObject* spawned = Templates::Instantiate(*source, at, 0.f);
    if (!spawned) return;
    if (auto* body = spawned->GetComponent<Rigidbody2D>())
        body->AddForce({0.f, random.Range(-spawnForce, spawnForce)});
}

}  // namespace rotavo
