/*
 * Swaps each tagged marker child for a template instance once, at start, keeping the instances in
 * spawnedObjects.
 */
#include "level/Spawner.h"

#include "platform/engine/Template.h"

namespace rotavo {

using namespace platform;

void Spawner::Reflect(Fields& fields) {
    fields.Field("spawnTag", spawnTag);
    fields.Field("spawnTemplate", spawnTemplate);
}

void Spawner::Start() {
    // The instances become children too, so the markers are collected first.
    std::vector<Transform*> markers;
    for (Transform* child : transform().Children())
        if (child->gameObject().CompareTag(spawnTag)) markers.push_back(child);
    const Template* source = spawnTemplate.Get();
    for (Transform* marker : markers) {
        // The marker is switched off before the template is checked, so with no template its place
        // stays empty.
        marker->gameObject().SetActive(false);
        if (!source) continue;
        GameObject* instance =
            Templates::Instantiate(*source, marker->Position(), marker->Rotation(), &transform());
        if (!instance) continue;
        // Instantiate is passed no scale, so the marker's is copied; both have the same parent, so
        // local scales match.
        instance->transform().SetLocalScale(marker->LocalScale());
        spawnedObjects.emplace_back(instance);
    }
}

}  // namespace rotavo
