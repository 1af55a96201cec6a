#pragma once

namespace rotavo {

// Registers the helicopter's component kinds under the names content uses.
void RegisterHelicopterComponents();

}  // namespace rotavo
