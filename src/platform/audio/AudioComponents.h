#pragma once

namespace rotavo::platform {

// Makes AudioSource and AudioListener available to content, and lets content validation check
// sound names and mixer groups.
void RegisterAudioComponents();

}  // namespace rotavo::platform
