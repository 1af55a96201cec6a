#pragma once

#include "platform/engine/Fields.h"

namespace rotavo {

// The colour schemes the scenery is drawn in.
enum class WeatherColor { PURPLE, BLUE, ORANGE };

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::WeatherColor, "PURPLE", "BLUE", "ORANGE");
