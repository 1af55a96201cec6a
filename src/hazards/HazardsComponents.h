#pragma once

namespace rotavo {

// Explosions and the things that blow up, cut and shoot.
void RegisterHazardsComponents();

}  // namespace rotavo
