/*
 * Turns an explosion message into a wreck: components whose kind is listed are disabled, smoke is
 * attached and the missions are told. It keeps no state of its own, so a repeated explosion runs
 * all the steps again.
 */
#include "hazards/DestroyableCannon.h"

#include <algorithm>

#include "hazards/HazardSmoke.h"
#include "missions/MissionManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

using namespace platform;

void DestroyableCannon::Reflect(Fields& fields) {
    fields.Field("disabledStuff", disabledStuff);
    // Checks every name when the fields are read, as a misspelt kind would otherwise match nothing
    // and leave that behaviour running. An empty list passes.
    fields.Require(
        std::all_of(disabledStuff.begin(), disabledStuff.end(),
                    [](const std::string& kind) { return ComponentRegistry::Has(kind); }),
        {"disabledStuff"}, "names a component kind that does not exist");
    fields.Field("smokeParticles", smokeParticles);
}

void DestroyableCannon::ApplyExplosionEffect() {
    // Inactive parts are included, so a part shown later does not come back working.
    for (Component* component : gameObject().GetComponentsInChildren<Component>(Inactive::Include))
        if (std::find(disabledStuff.begin(), disabledStuff.end(),
                      ComponentRegistry::NameOf(*component)) != disabledStuff.end())
            component->SetEnabled(false);
    AttachSmoke(smokeParticles, transform(), SMOKE_SCALE);
    MissionManager::Event(MissionEvent(MissionEventType::DESTROY_MISSILE_CANNON));
}

}  // namespace rotavo
