#pragma once

#include "platform/engine/Fields.h"

namespace rotavo {

// The states of both seagull kinds; the rock seagull never idles.
enum class SeagullState { SLEEP, ATTACK, NEUTRALIZED, IDLE };

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::SeagullState, "SLEEP", "ATTACK", "NEUTRALIZED", "IDLE");
