/*
 * Turns a sound definition into mono samples. Render works out the frame count from the layers'
 * timing, lets RenderLayer add each layer into one shared buffer, folds the tails of a loop back
 * onto its start, and then applies echo, volume and limiting in that order. Inside a layer the
 * signal runs from oscillator or noise through filter and drive to envelope and tremolo. Timing
 * rests on Hold, which both the length calculation and the rendering use, so the two agree on when
 * a release starts.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace rotavo::platform {

namespace {

constexpr float RATE = static_cast<float>(AudioClip::SAMPLE_RATE);
constexpr float TWO_PI = 6.28318530718f;
// Samples between two updates of frequency, cutoff and tremolo target. A larger value saves work
// but makes sweeps coarser.
constexpr int CONTROL_INTERVAL = 16;
constexpr float CONTROL_SECONDS = static_cast<float>(CONTROL_INTERVAL) / RATE;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        // The shifts and XORs in Next would keep a state of 0 at 0 for good.
        if (state_ == 0) state_ = 1;
    }
    // Uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The upper 24 bits fit a float exactly: 0 maps to -1 and 16777215 to 1.
        return static_cast<float>(state_ >> 8) / 8388607.5f - 1.f;
    }

private:
    std::uint32_t state_;
};

// Removes most of the aliasing of the hard edges of saw and square waves.
float PolyBlep(float t, float dt) {
    // Low-frequency oscillators pass a step of 0 and keep their hard edges.
    if (dt <= 0.f) return 0.f;
    // Just after the edge the correction starts at -1, and just before it (below) it rises to 1. A
    // saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

float Wrap(float phase) {
    return phase - std::floor(phase);
}

// One period of the wave at `phase` in [0, 1); `dt` is the phase step per sample (0 for LFOs).
float Oscillate(Wave wave, float phase, float dt, float duty) {
    switch (wave) {
        case Wave::SINE:
            return std::sin(TWO_PI * phase);
        case Wave::TRIANGLE:
            return 1.f - 4.f * std::fabs(phase - 0.5f);
        case Wave::SAW:
            return 2.f * phase - 1.f - PolyBlep(phase, dt);
        case Wave::SQUARE:
            duty = 0.5f;
            [[fallthrough]];
        case Wave::PULSE:
            // The wave rises at phase 0 and falls at phase `duty`, so it needs two corrections.
            // The second shifts the phase to put the falling edge at 0: with a duty of 0.25, phase
            // 0.25 becomes Wrap(1.0) = 0.
            return (phase < duty ? 1.f : -1.f) + PolyBlep(phase, dt) -
                   PolyBlep(Wrap(phase + 1.f - duty), dt);
        case Wave::NOISE:
            break;
    }
    return 0.f;
}

// A state-variable filter in the trapezoidal form, which stays stable while its cutoff moves.
class Filter {
public:
    // The damping k_ runs from 1.434 at resonance 0 down to 0.02 at resonance 1. The small
    // remainder keeps some damping at full resonance.
    Filter(FilterType type, float resonance)
        : type_(type), k_(1.414f * (1.f - resonance) + 0.02f) {}

    void SetCutoff(float hz) {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 0.45 of the rate.
        float g = std::tan(PI_F * std::clamp(hz, 10.f, RATE * 0.45f) / RATE);
        a1_ = 1.f / (1.f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Needs SetCutoff first, since the coefficients start at 0. ic1_ and ic2_ carry the filter's
    // state from sample to sample, so samples must come in order and a new sound needs a new
    // Filter.
    float Process(float v0) {
        float v3 = v0 - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.f * v1 - ic1_;
        ic2_ = 2.f * v2 - ic2_;
        switch (type_) {
            case FilterType::LOWPASS:
                return v2;
            case FilterType::HIGHPASS:
                return v0 - k_ * v1 - v2;
            case FilterType::BANDPASS:
                return v1 * k_;
            case FilterType::NONE:
                break;
        }
        return v0;
    }

private:
    static constexpr float PI_F = 3.14159265359f;
    FilterType type_;
    float k_;
    float a1_ = 0.f, a2_ = 0.f, a3_ = 0.f;
    float ic1_ = 0.f, ic2_ = 0.f;
};

float Semitones(float semitones) {
    return std::exp2(semitones / 12.f);
}

// Time before the release starts, measured from the layer's start. A loop holds its layers to
// its end (their releases fold over its start); a sound of fixed length releases them in time
// to end with it.
float Hold(const SynthLayer& layer, const SoundDefinition& sound, float gate) {
    // The order is the priority: the layer's own duration, then the gate (negative means none),
    // then the sound's length, and last attack plus decay. With length 2, start 0.1 and release
    // 0.1, a sound that does not loop holds for 1.8 seconds.
    if (layer.duration >= 0.f) return layer.duration;
    if (gate >= 0.f) return gate;
    if (sound.loop) return std::max(0.f, sound.length - layer.start);
    if (sound.length >= 0.f)
        return std::max(0.f, sound.length - layer.start - layer.envelope.release);
    return layer.envelope.attack + layer.envelope.decay;
}

float EnvelopeBeforeRelease(const Envelope& e, float t) {
    // With an attack of 0 this test fails for every t from 0 on, so nothing is divided by zero;
    // the decay test below works the same way.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        float rest = 1.f - t / e.decay;
        // The fall is quadratic, fast at first: halfway through a decay to a sustain of 0.5 the
        // level is 0.5 + 0.5 * 0.25 = 0.625.
        return e.sustain + (1.f - e.sustain) * rest * rest;
    }
    return e.sustain;
}

float EnvelopeAt(const Envelope& e, float hold, float t) {
    if (t < hold) return EnvelopeBeforeRelease(e, t);
    if (e.release <= 0.f) return 0.f;
    float rest = 1.f - (t - hold) / e.release;
    // The release fades from the level reached at `hold`, not from the sustain level, so a note
    // let go during its attack does not jump. Let go at 0.5, it stands at 0.125 halfway through
    // the release.
    return rest <= 0.f ? 0.f : EnvelopeBeforeRelease(e, hold) * rest * rest;
}

float LayerEnd(const SynthLayer& layer, const SoundDefinition& sound, float gate) {
    float last = layer.start + static_cast<float>(layer.repeat.count - 1) * layer.repeat.interval;
    return last + Hold(layer, sound, gate) + layer.envelope.release;
}

float EchoTail(const Echo& echo) {
    if (echo.delay <= 0.f || echo.mix <= 0.f) return 0.f;
    // Until the repeats have faded by 60 dB, at most a few seconds.
    float repeats = echo.feedback > 0.f ? std::log(0.001f) / std::log(echo.feedback) : 1.f;
    // A feedback of 0.5 takes about 10 repeats to fade that far; with a delay of 0.12 seconds the
    // tail is about 1.3 seconds.
    return std::min(echo.delay * (repeats + 1.f), 4.f);
}

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * RATE));
}

// Adds one layer, with all its repeats, into `out` without resizing it. The caller must size the
// buffer first, because whatever runs past its end is cut off.
void RenderLayer(const SynthLayer& layer, int layerIndex, const SoundDefinition& sound, float pitch,
                 float gate, std::vector<float>& out) {
    const float hold = Hold(layer, sound, gate);
    const float span = hold + layer.envelope.release;
    const float stackGain = 1.f / std::sqrt(static_cast<float>(layer.stack.size()));
    Noise jitter(sound.seed + 7919u * static_cast<std::uint32_t>(layerIndex + 1));

    for (int r = 0; r < layer.repeat.count; ++r) {
        // The random draw is made even when jitter is 0, so the scatter draws below get the same
        // numbers whether or not jitter is set.
        const float semitones =
            static_cast<float>(r) * layer.repeat.pitchStep + layer.repeat.jitter * jitter.Next();
        const float ratio = pitch * Semitones(semitones);
        const float gain = layer.volume * std::pow(layer.repeat.decay, static_cast<float>(r));
        float at = layer.start + static_cast<float>(r) * layer.repeat.interval;
        // Shifts by up to half the scattered share either way: scatter 0.5 on an interval of 0.07
        // moves a repeat by at most 0.0175 seconds.
        if (layer.repeat.scatter > 0.f)
            at += 0.5f * layer.repeat.scatter * layer.repeat.interval * jitter.Next();
        const int first = Frames(std::max(at, 0.f));
        const int count = std::min(Frames(span), static_cast<int>(out.size()) - first);
        // Skipping comes after the jitter draws, so a silent or cut repeat does not change the
        // random values of the later ones.
        if (count <= 0 || gain <= 0.f) continue;

        // Noise, filter and phases start afresh for each repeat, so repeats may overlap without
        // sharing state.
        Noise noise(sound.seed * 31u + static_cast<std::uint32_t>(layerIndex * 1013 + r));
        Filter filter(layer.filter, layer.resonance);
        std::vector<float> phases(layer.stack.size(), 0.f);
        std::vector<float> stackRatios, steps(layer.stack.size(), 0.f);
        for (float offset : layer.stack) stackRatios.push_back(Semitones(offset));
        float vibratoPhase = 0.f, tremoloPhase = 0.f, heldNoise = noise.Next();
        float tremolo = 1.f, tremoloStep = 0.f;
        // Scales the saturation so that an input of 1 still comes out as 1.
        const float driveNorm = layer.drive > 0.f ? 1.f / std::tanh(1.f + layer.drive) : 1.f;

        for (int n = 0; n < count; ++n) {
            const float t = static_cast<float>(n) / RATE;
            // True at n = 0 as well, which sets the oscillator steps and the filter's coefficients
            // before their first use.
            if (n % CONTROL_INTERVAL == 0) {
                // Sweeps and low-frequency modulation move at a control rate; the tremolo
                // glides between its control points so it never steps audibly.
                float frequency = layer.frequency.At(t, true) * ratio;
                if (layer.vibrato.depth > 0.f) {
                    float lfo = Oscillate(layer.vibrato.wave, vibratoPhase, 0.f, 0.5f);
                    frequency *= Semitones(layer.vibrato.depth * lfo);
                    vibratoPhase = Wrap(vibratoPhase + layer.vibrato.rate * CONTROL_SECONDS);
                }
                // Half a cycle per sample is the highest frequency the sample rate can carry.
                for (size_t v = 0; v < steps.size(); ++v)
                    steps[v] = std::min(frequency * stackRatios[v] / RATE, 0.5f);
                if (layer.filter != FilterType::NONE) filter.SetCutoff(layer.cutoff.At(t, true));
                if (layer.tremolo.depth > 0.f) {
                    float next = tremoloPhase + layer.tremolo.rate * CONTROL_SECONDS;
                    // Noise tremolo holds one random value per cycle of its rate and draws the
                    // next when the phase wraps.
                    if (next >= 1.f) heldNoise = noise.Next();
                    tremoloPhase = Wrap(next);
                    float lfo = layer.tremolo.wave == Wave::NOISE
                                    ? heldNoise
                                    : Oscillate(layer.tremolo.wave, tremoloPhase, 0.f, 0.5f);
                    // Maps the oscillator's -1 to 1 onto a gain from 1 - depth to 1: a depth of
                    // 0.8 swings between 0.2 and 1.
                    float target = 1.f - layer.tremolo.depth * 0.5f * (1.f - lfo);
                    // Starts on the target, so the first samples do not glide down from full gain.
                    if (n == 0) tremolo = target;
                    tremoloStep = (target - tremolo) / static_cast<float>(CONTROL_INTERVAL);
                }
            }

            float value = 0.f;
            if (layer.wave == Wave::NOISE) {
                value = noise.Next();
            } else {
                for (size_t v = 0; v < phases.size(); ++v) {
                    value += Oscillate(layer.wave, phases[v], steps[v], layer.duty);
                    phases[v] = Wrap(phases[v] + steps[v]);
                }
                value *= stackGain;
            }
            if (layer.filter != FilterType::NONE) value = filter.Process(value);
            if (layer.drive > 0.f) value = std::tanh(value * (1.f + layer.drive)) * driveNorm;

            // The envelope is applied after the drive, so the amount of saturation does not change
            // as the sound fades.
            const float level = EnvelopeAt(layer.envelope, hold, t) * tremolo;
            tremolo += tremoloStep;
            out[static_cast<size_t>(first + n)] += value * level * gain;
        }
    }
}

}  // namespace

float SynthCurve::At(float seconds, bool logarithmic) const {
    if (points.empty()) return 0.f;
    if (seconds <= points.front().first) return points.front().second;
    if (seconds >= points.back().first) return points.back().second;
    // Finds the first point later than `seconds`. The two returns above guarantee that it exists
    // and has a point before it.
    auto next = std::upper_bound(points.begin(), points.end(), seconds,
                                 [](float t, const auto& p) { return t < p.first; });
    auto previous = next - 1;
    float span = next->first - previous->first;
    float x = span > 0.f ? (seconds - previous->first) / span : 1.f;
    // Equal times give equal ratios: halfway from 100 to 400 is 200, not 250. Zero or negative
    // values have no such ratio and are joined linearly.
    if (logarithmic && previous->second > 0.f && next->second > 0.f)
        return previous->second * std::pow(next->second / previous->second, x);
    return previous->second + (next->second - previous->second) * x;
}

float SoundSynth::Length(const SoundDefinition& sound, float gate) {
    // A fixed length wins even when layers or echo would ring longer.
    if (sound.length >= 0.f) return sound.length;
    float end = 0.f;
    for (const SynthLayer& layer : sound.layers) end = std::max(end, LayerEnd(layer, sound, gate));
    return end + EchoTail(sound.echo);
}

int SoundSynth::FrameCount(const SoundDefinition& sound, float gate) {
    // At least one frame, because Render folds tails modulo this count.
    return std::max(1, Frames(Length(sound, gate)));
}

std::vector<float> SoundSynth::Render(const SoundDefinition& sound, float pitch, float gate) {
    const int frames = FrameCount(sound, gate);
    // A loop renders its layers' tails too and folds them back onto its start, so the sound
    // goes on seamlessly from its end into its beginning.
    int rendered = frames;
    if (sound.loop)
        for (const SynthLayer& layer : sound.layers)
            rendered = std::max(rendered, Frames(LayerEnd(layer, sound, gate)));
    std::vector<float> samples(static_cast<size_t>(rendered), 0.f);
    for (size_t i = 0; i < sound.layers.size(); ++i)
        RenderLayer(sound.layers[i], static_cast<int>(i), sound, pitch, gate, samples);
    if (rendered > frames) {
        // The modulo also folds tails longer than the loop itself: with 1000 frames, sample 2300
        // lands on 300. Targets lie below `frames` and sources at or above it, so no sum is read
        // again.
        for (size_t i = static_cast<size_t>(frames); i < samples.size(); ++i)
            samples[i % static_cast<size_t>(frames)] += samples[i];
        samples.resize(static_cast<size_t>(frames));
    }
    ApplyEcho(samples, 1, sound.echo, sound.loop);
    for (float& s : samples) s *= sound.volume;
    Limit(samples);
    return samples;
}

void SoundSynth::ApplyEcho(std::vector<float>& samples, int channels, const Echo& echo, bool loop) {
    if (echo.delay <= 0.f || echo.mix <= 0.f || samples.empty()) return;
    const size_t step = static_cast<size_t>(channels);
    const size_t frames = samples.size() / step;
    const size_t delay = static_cast<size_t>(Frames(echo.delay));
    // An echo that would start only at or after the end of the buffer is left out, for loops too.
    if (delay == 0 || delay >= frames) return;
    std::vector<float> line(samples.size(), 0.f);  // the delayed, fed-back signal
    // A loop goes round twice so the echo of its end has reached its start.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Without a loop nothing has been delayed yet before `delay`, so the line stays 0 there. A
        // loop reads from its end instead: with 1000 frames and a delay of 300, frame 100 takes
        // frame 800.
        for (size_t i = loop ? 0 : delay; i < frames; ++i) {
            const size_t from = (i >= delay ? i - delay : i + frames - delay) * step;
            for (size_t c = 0; c < step; ++c)
                line[i * step + c] = samples[from + c] + echo.feedback * line[from + c];
        }
    }
    // Added only once the line is complete, because the passes above must read the dry samples.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += echo.mix * line[i];
}

void SoundSynth::Limit(std::span<float> samples) {
    constexpr float KNEE = 0.8f;
    for (float& s : samples) {
        float magnitude = std::fabs(s);
        if (magnitude <= KNEE) continue;
        float over = (magnitude - KNEE) / (1.f - KNEE);
        // Magnitudes up to 0.8 pass unchanged and larger ones bend smoothly towards 1: an input of
        // 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
        s = std::copysign(KNEE + (1.f - KNEE) * std::tanh(over), s);
    }
}

}  // namespace rotavo::platform
