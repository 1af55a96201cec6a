#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// A placeholder in a module that is replaced by one hazard group on its first frame.
class SpawnerSelection : public platform::Component {
public:
    enum class SpawnerSet { EASY, MEDIUM, HARD, LOOT };

    SpawnerSet spawnerSet = SpawnerSet::EASY;
    platform::TemplateRef spawner;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // The hazard group of a set, for placeholders that name none ("Spawners/Selections/...").
    static const char* DeprecatedSelectionPath(SpawnerSet set);
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::SpawnerSelection::SpawnerSet, "EASY", "MEDIUM", "HARD", "LOOT");
