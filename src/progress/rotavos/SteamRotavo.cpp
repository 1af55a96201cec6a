/*
 * Builds the steam model from constants passed to the base constructor.
 */
#include "progress/rotavos/SteamRotavo.h"

namespace rotavo {

SteamRotavo::SteamRotavo() : Rotavo("steam", "STEAMPOWERED", 300, 5) {}

}  // namespace rotavo
