#pragma once

namespace rotavo {

// Registers the level camera and the followers and shakers that work with it, so content can
// name them.
void RegisterCameraComponents();

}  // namespace rotavo
