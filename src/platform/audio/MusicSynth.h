#pragma once

#include <vector>

#include "platform/audio/MusicDefinition.h"

namespace rotavo::platform {

// Renders a music loop into interleaved stereo samples at AudioClip::SAMPLE_RATE. Notes that
// repeat with the same pitch and length are rendered once and reused.
class MusicSynth {
public:
    static std::vector<float> Render(const MusicDefinition& music);
    // Stereo frames the rendering will have.
    static int FrameCount(const MusicDefinition& music);
};

}  // namespace rotavo::platform
