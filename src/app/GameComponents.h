#pragma once

namespace rotavo {

// Registers every component kind content can name: the engine's and the game's.
void RegisterComponents();

}  // namespace rotavo
