#pragma once

namespace rotavo {

// Registers the component kinds of the player's progress, so content can name them.
void RegisterProgressComponents();

}  // namespace rotavo
