#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rotavo::platform {

// A value that may change over time: a constant, or points (seconds, value) joined by straight
// lines (frequencies are joined on a logarithmic scale, so sweeps sound even).
struct SynthCurve {
    std::vector<std::pair<float, float>> points;  // sorted by time; one point for a constant

    static SynthCurve Constant(float value) { return {{{0.f, value}}}; }
    float At(float seconds, bool logarithmic) const;
    float EndTime() const { return points.empty() ? 0.f : points.back().first; }
};

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, PULSE, NOISE };
enum class FilterType { NONE, LOWPASS, HIGHPASS, BANDPASS };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.f;
    float sustain = 1.f;
    float release = 0.01f;
};

// A low-frequency oscillator: rate in Hz, depth in semitones (vibrato) or as a fraction of the
// gain (tremolo).
struct Modulation {
    float rate = 0.f;
    float depth = 0.f;
    Wave wave = Wave::SINE;
};

struct Repeat {
    int count = 1;
    float interval = 0.f;
    float pitchStep = 0.f;  // semitones added per repeat
    float jitter = 0.f;     // random semitones, up or down
    float decay = 1.f;      // gain factor per repeat
};

struct Echo {
    float delay = 0.f;  // seconds; 0 means no echo
    float feedback = 0.f;
    float mix = 0.f;
};

// One oscillator or noise source with its envelope, modulation and filter.
struct SynthLayer {
    Wave wave = Wave::SINE;
    float duty = 0.5f;
    SynthCurve frequency = SynthCurve::Constant(261.63f);
    std::vector<float> stack{0.f};  // semitone offsets of voices played together
    float start = 0.f;
    float duration = -1.f;  // time before the release; negative: up to the sound's length
    Envelope envelope;
    float volume = 1.f;
    Modulation vibrato;
    Modulation tremolo;
    FilterType filter = FilterType::NONE;
    SynthCurve cutoff = SynthCurve::Constant(1000.f);
    float resonance = 0.f;  // 0 (none) to 1 (near self-oscillation)
    float drive = 0.f;      // soft saturation
    Repeat repeat;
};

// Everything needed to render one sound: see SoundReader for the file format.
struct SoundDefinition {
    std::vector<SynthLayer> layers;
    float volume = 1.f;
    float length = -1.f;  // negative: until the last layer has died out
    bool loop = false;
    std::uint32_t seed = 1;
    Echo echo;
};

}  // namespace rotavo::platform
