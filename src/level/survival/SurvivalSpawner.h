#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Drops random hazards from above, near the helicopter, while the run is on: after a delay,
// one every `spawnFrequency` seconds, for `lifetime` seconds (or for good when that is 0).
class SurvivalSpawner : public platform::Component {
public:
    std::vector<platform::TemplateRef> stuffToSpawn;
    float delay = 0.f;                    // before the first drop, counted while the run is on
    float lifetime = 0.f;                 // above 0: no drops once the spawner has run this long
    platform::Vector2 spread{-3.f, 3.f};  // x offset from the helicopter, from and to
    float stateTime = 0.f;
    float spawnTimer = 0.f;
    float nextSpawn = 0.f;
    float spawnFrequency = 2.f;
    float spawnTorgue = 1.f;  // spin impulse per kilogram, at most, either way
    float spawnDelay = 0.f;   // between choosing a drop and making it
    float spawnHeight = 10.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    void ChooseDrop();
    platform::Sequence Drop(platform::TemplateRef source, float x);
};

}  // namespace rotavo
