#pragma once

namespace rotavo {

// Registers the seagulls, the vulture and their feathers with the engine.
void RegisterBirdComponents();

}  // namespace rotavo
