#pragma once

namespace rotavo {

// Registers the lava balls, EMP cannons, flame leaks, crushers, bolts, oil and smoke.
void RegisterEnvironmentComponents();

}  // namespace rotavo
