#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// A rescue platform: every direct child tagged "HumanSpawn" is a spot where a random person
// appears when the platform starts, and again after a continue.
class Platform : public platform::Component {
public:
    static constexpr std::string_view HUMAN_SPAWN_TAG = "HumanSpawn";

    std::vector<platform::TemplateRef> humans;
    std::vector<platform::Ref<platform::GameObject>> spawnedHumans;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // Removes the platform's people, saved ones included, and creates a fresh set.
    void Reset();

private:
    void Setup();
};

}  // namespace rotavo
