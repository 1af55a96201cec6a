#pragma once

#include <vector>

#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

class LevelConfig;

// The parts of a menu screen that tell a run of stages (stage, score), those that tell a
// survival run (time survived, best time) and those that tell the tutorial: a screen shows only
// those of the run it belongs to.
struct RunKindRows {
    std::vector<platform::Ref<platform::GameObject>> stageRows;
    std::vector<platform::Ref<platform::GameObject>> survivalRows;
    std::vector<platform::Ref<platform::GameObject>> tutorialRows;

    void Reflect(platform::Fields& fields);
    void ShowFor(const LevelConfig* level) const;
};

}  // namespace rotavo
