#pragma once

namespace rotavo {

// Registers the component kinds of the missions, so content can name them.
void RegisterMissionComponents();

}  // namespace rotavo
