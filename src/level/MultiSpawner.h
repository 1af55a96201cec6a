#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// A placeholder replaced on its first frame by one of several templates, each equally likely.
class MultiSpawner : public platform::Component {
public:
    std::vector<platform::TemplateRef> templates;
    platform::Ref<platform::GameObject> spawnedObject;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // Replaces the previous instance by a new random one.
    void SpawnStuff();
};

}  // namespace rotavo
