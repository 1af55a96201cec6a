#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// Replaces every direct child carrying `spawnTag` with an instance of the template, placed,
// turned and scaled like the marker it replaces.
class Spawner : public platform::Component {
public:
    std::string spawnTag;
    platform::TemplateRef spawnTemplate;
    std::vector<platform::Ref<platform::GameObject>> spawnedObjects;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
};

}  // namespace rotavo
