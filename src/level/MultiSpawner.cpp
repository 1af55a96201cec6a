/*
 * Start puts one randomly chosen template in this object's place, under the same parent, and
 * switches the placeholder off.
 */
#include "level/MultiSpawner.h"

#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void MultiSpawner::Reflect(Fields& fields) {
    fields.Field("templates", templates);
}

void MultiSpawner::Start() {
    SpawnStuff();
}

void MultiSpawner::SpawnStuff() {
    if (GameObject* previous = spawnedObject.Get()) Destroy(*previous);
    // Cleared first, so an empty list or an unresolved template leaves no reference to the
    // destroyed instance.
    spawnedObject = nullptr;
    if (const TemplateRef* chosen = Utils::GetRandom(templates)) {
        Transform& own = transform();
        if (const Template* source = chosen->Get())
            spawnedObject =
                Templates::Instantiate(*source, own.Position(), own.Rotation(), own.Parent());
    } else {
        Logger::Warning("MultiSpawner on \"" + gameObject().Name() + "\" has no templates");
    }
    // The instance is a sibling, so it stays active.
    gameObject().SetActive(false);
}

}  // namespace rotavo
