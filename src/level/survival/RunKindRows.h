#pragma once

#include <vector>

#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

class LevelConfig;

// The parts of a menu screen that tell a run of stages (stage, score) and those that tell a
// survival run (time survived, best time): a screen shows only those of the run it belongs to.
struct RunKindRows {
    std::vector<platform::Ref<platform::GameObject>> stageRows;
    std::vector<platform::Ref<platform::GameObject>> survivalRows;

    void Reflect(platform::Fields& fields);
    void ShowFor(const LevelConfig* level) const;
};

}  // namespace rotavo
