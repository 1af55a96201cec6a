#pragma once

#include "platform/engine/Fields.h"

namespace rotavo {

// The levels. They key the best results and the unlocked levels of the player state and the
// people's looks; `LevelConfig::Level` names the same type.
enum class Level { OIL_RIG, DESERT, SURVIVAL };

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Level, "OIL_RIG", "DESERT", "SURVIVAL");
