/*
 * Times and creates the hazards of a survival run. Update counts only while the level runs, first
 * through the delay and then from drop to drop; ChooseDrop picks the hazard and its x position,
 * and the Drop sequence creates it after spawnDelay.
 */
#include "level/survival/SurvivalSpawner.h"

#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void SurvivalSpawner::Reflect(Fields& fields) {
    fields.Field("stuffToSpawn", stuffToSpawn);
    fields.Field("delay", delay, Range::SECONDS);
    fields.Field("lifetime", lifetime, Range::SECONDS);
    fields.Field("spread", spread, Range::WORLD);
    fields.Field("spawnFrequency", spawnFrequency, Range::SECONDS);
    fields.Field("spawnTorgue", spawnTorgue, Range::NON_NEGATIVE);
    fields.Field("spawnDelay", spawnDelay, Range::SECONDS);
    fields.Field("spawnHeight", spawnHeight, Range::WORLD);
    fields.Require(spread.x <= spread.y, {"spread"}, "spread goes from a larger x to a smaller");
}

void SurvivalSpawner::Start() {
    stateTime = 0.f;
    spawnTimer = 0.f;
    // Copied once, so a later change of spawnFrequency has no effect until Start runs again.
    nextSpawn = spawnFrequency;
}

void SurvivalSpawner::Update() {
    if (!LevelConfig::IsRunning()) return;
    float dt = Time::DeltaTime();
    // Counted during the delay too, so the lifetime includes it: a delay of 5 and a lifetime of 20
    // leave about 15 seconds of drops, the first about spawnFrequency after the delay.
    stateTime += dt;
    if (delay >= 0.f) {
        delay -= dt;
        return;
    }
    if (lifetime > 0.f && stateTime > lifetime) return;
    spawnTimer += dt;
    if (spawnTimer <= nextSpawn) return;
    ChooseDrop();
    spawnTimer = 0.f;
}

void SurvivalSpawner::ChooseDrop() {
    GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    // With no helicopter or nothing to spawn, this turn is skipped; Update still restarts the
    // interval.
    if (!helicopter || stuffToSpawn.empty()) return;
    Random& random = Random::Shared();
    // Fixed now, so the drop lands where the helicopter was when chosen, not where it is after
    // spawnDelay.
    float x = helicopter->transform().Position().x + random.Range(spread.x, spread.y);
    int chosen = random.RangeExclusive(0, static_cast<int>(stuffToSpawn.size()));
    StartSequence(Drop(stuffToSpawn[static_cast<size_t>(chosen)], x));
}

Sequence SurvivalSpawner::Drop(TemplateRef source, float x) {
    co_await WaitForSeconds{spawnDelay};
    const Template* chosen = source.Get();
    if (!chosen) co_return;
    GameObject* spawned = Templates::Instantiate(*chosen, {x, spawnHeight, 0.f}, 0.f);
    if (!spawned) co_return;
    if (auto* body = spawned->GetComponent<Rigidbody2D>()) {
        // Scaled by mass so that heavy and light bodies get a comparable impulse per kilogram:
        // with spawnTorgue 1 and a mass of 4, it lies between -4 and 4.
        float spin = spawnTorgue * body->Mass();
        body->AddTorque(Random::Shared().Range(-spin, spin), ForceMode2D::Impulse);
    }
}

}  // namespace rotavo
