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
    float scatter = 0.f;    // random shift of each repeat, as a share of the interval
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

// Everything needed to render one sound. A sound file ("content/audio/<name>.json") reads:
//
//   { "volume": 0.8,            overall gain (default 1)
//     "length": 2.0,            seconds (default: until the last layer has died away)
//     "loop": true,             seamless loop: what rings past the end comes back at the start
//     "seed": 3,                noise and jitter come from this (default 1)
//     "echo": { "delay": 0.12, "feedback": 0.3, "mix": 0.2 },
//     "layers": [ {
//       "wave": "saw",          sine, triangle, square, saw, pulse ("duty": 0.25) or noise
//       "frequency": 220,       Hz, or [[seconds, Hz], ...] for a sweep
//       "stack": [0, 0.1, 7],   voices played together, in semitones from the frequency
//       "start": 0.1,           seconds into the sound
//       "duration": 0.3,        held before the release (default: to the end of the sound,
//                               or attack + decay when the sound has no length)
//       "envelope": { "attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.1 },
//       "volume": 0.5,
//       "vibrato": { "rate": 6, "depth": 0.3 },         depth in semitones
//       "tremolo": { "rate": 14, "depth": 0.8, "wave": "noise" },
//       "filter": { "type": "lowpass", "cutoff": [[0, 4000], [0.5, 300]], "resonance": 0.3 },
//       "drive": 1.5,           soft saturation
//       "repeat": { "count": 5, "interval": 0.07, "pitchStep": 1, "jitter": 2,
//                   "decay": 0.8, "scatter": 0.5 }
//     } ] }
//
// Unknown keys and values out of range are errors, reported with the file and the JSON path.
struct SoundDefinition {
    std::vector<SynthLayer> layers;
    float volume = 1.f;
    float length = -1.f;  // negative: until the last layer has died out
    bool loop = false;
    std::uint32_t seed = 1;
    Echo echo;
};

}  // namespace rotavo::platform
