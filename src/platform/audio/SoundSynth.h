#pragma once

#include <span>
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace rotavo::platform {

// Renders sound definitions into samples. Deterministic: the same definition always gives the
// same samples (noise comes from the definition's seed).
class SoundSynth {
public:
    // Mono samples at AudioClip::SAMPLE_RATE. `pitch` scales every frequency (music notes play
    // instruments this way); a `gate` of 0 or more replaces the durations the layers leave open.
    static std::vector<float> Render(const SoundDefinition& sound, float pitch = 1.f,
                                     float gate = -1.f);

    // Length in seconds the rendering will have.
    static float Length(const SoundDefinition& sound, float gate = -1.f);
    // Sample frames the rendering will have.
    static int FrameCount(const SoundDefinition& sound, float gate = -1.f);

    // A feedback echo on one channel. A looping buffer is treated as endless: the echo of its
    // end comes back at its start.
    static void ApplyEcho(std::vector<float>& samples, int channels, const Echo& echo, bool loop);
    // Keeps peaks below full scale with a soft knee instead of hard clipping.
    static void Limit(std::span<float> samples);
};

}  // namespace rotavo::platform
