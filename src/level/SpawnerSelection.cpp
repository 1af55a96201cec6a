/*
 * Replaces a placeholder with one instance of a template at start, then switches the placeholder
 * off. The template is the one named in the scene or, when none is set, one loaded by the path of
 * the chosen set.
 */
#include "level/SpawnerSelection.h"

#include "platform/engine/Logger.h"
#include "platform/engine/Template.h"

namespace rotavo {

using namespace platform;

void SpawnerSelection::Reflect(Fields& fields) {
    fields.Field("spawnerSet", spawnerSet);
    fields.Field("spawner", spawner);
}

const char* SpawnerSelection::DeprecatedSelectionPath(SpawnerSet set) {
    switch (set) {
        case SpawnerSet::EASY:
            return "Spawners/Selections/SpawnerEasy";
        case SpawnerSet::MEDIUM:
            return "Spawners/Selections/SpawnerMedium";
        case SpawnerSet::HARD:
            return "Spawners/Selections/SpawnerHard";
        case SpawnerSet::LOOT:
            return "Spawners/Selections/SpawnerLoot";
    }
    return "Spawners/Selections/SpawnerEasy";
}

void SpawnerSelection::Start() {
    Transform& own = transform();
    bool mirror = own.LocalScale().x < 0.f;
    const Template* source = nullptr;
    if (spawner.IsSet()) {
        source = spawner.Get();  // a missing template is reported by the loader
    } else {
        Logger::Warning("Deprecated spawner selection");
        source = Templates::Load(DeprecatedSelectionPath(spawnerSet));
        // Only an explicitly named spawner can be mirrored; the fallback ignores a negative x
        // scale.
        mirror = false;
    }
    GameObject* instance =
        source ? Templates::Instantiate(*source, own.Position(), own.Rotation(), own.Parent())
               : nullptr;
    if (instance && mirror) {
        // Only the sign is carried over: a template scale of (2, 1, 1) becomes (-2, 1, 1),
        // whatever the placeholder's own size.
        Vector3 scale = instance->transform().LocalScale();
        instance->transform().SetLocalScale({-scale.x, scale.y, scale.z});
    }
    // The instance hangs under the placeholder's parent, not under the placeholder, so it stays
    // active.
    gameObject().SetActive(false);
}

}  // namespace rotavo
