#pragma once

namespace rotavo {

// Registers the component kinds of the level run, the stage modules, the model-id component of
// the helicopter templates and the ad facade, so content can name them.
void RegisterLevelComponents();

}  // namespace rotavo
