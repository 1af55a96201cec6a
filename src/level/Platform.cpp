/*
 * Puts a random person on each tagged child marker and remembers them, so that Reset can remove
 * that set and place another.
 */
#include "level/Platform.h"

#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void Platform::Reflect(Fields& fields) {
    fields.Field("humans", humans);
}

void Platform::Start() {
    Setup();
}

void Platform::Setup() {
    if (humans.empty()) {
        Logger::Warning("Platform \"" + gameObject().Name() + "\" has no humans to place");
        return;
    }
    for (Transform* child : transform().Children()) {
        GameObject& marker = child->gameObject();
        if (!marker.CompareTag(HUMAN_SPAWN_TAG)) continue;
        // The chosen entry is dereferenced unchecked, which relies on the empty-list return above.
        if (const Template* source = Utils::GetRandom(humans)->Get()) {
            // People get no parent here, so spawnedHumans is what Reset finds them by.
            if (GameObject* human =
                    Templates::Instantiate(*source, child->Position(), child->Rotation()))
                spawnedHumans.emplace_back(human);
        }
        // Switched off and not destroyed, because Reset needs the spots again.
        marker.SetActive(false);
    }
}

void Platform::Reset() {
    for (const auto& human : spawnedHumans)
        if (GameObject* person = human.Get()) Destroy(*person);
    spawnedHumans.clear();
    Setup();
}

}  // namespace rotavo
