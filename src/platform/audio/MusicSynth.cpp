/*
 * Lays a piece of music out as a mix buffer of fixed length and adds the notes into it. Render
 * sizes the buffer with FrameCount, repeats each track's pattern until the loop's beats are used
 * up, and gets the samples of a note from SoundSynth, with the instrument as the sound definition.
 * Echo, volume and limiting then run once over the whole mix, in that order.
 */
#include "platform/audio/MusicSynth.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace rotavo::platform {

namespace {

constexpr float RATE = static_cast<float>(AudioClip::SAMPLE_RATE);

long Frame(float seconds) {
    return std::lround(seconds * RATE);
}

}  // namespace

int MusicSynth::FrameCount(const MusicDefinition& music) {
    // At least one frame, because Render takes positions modulo this count.
    return static_cast<int>(std::max(1L, Frame(music.Beats() * music.SecondsPerBeat())));
}

std::vector<float> MusicSynth::Render(const MusicDefinition& music) {
    const float secondsPerBeat = music.SecondsPerBeat();
    const long frames = FrameCount(music);
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.f);

    using Key = std::tuple<std::string, float, long>;
    // The gate in the key is in whole frames, so two note lengths that round to the same frame
    // count share one rendering.
    std::map<Key, std::vector<float>> rendered;
    for (const MusicTrack& track : music.tracks) {
        auto instrument = music.instruments.find(track.instrument);
        if (instrument == music.instruments.end() || track.patternBeats <= 0.f) continue;
        // Constant-power panning keeps a track equally loud wherever it sits.
        const float angle = (track.pan + 1.f) * 0.25f * 3.14159265f;
        // At pan 0 the angle is a quarter of pi, and 0.707 * 1.414 gives a gain of 1 on both
        // sides; at pan -1 it is 1.414 left and 0 right.
        const float left = std::cos(angle) * 1.41421356f * track.volume;
        const float right = std::sin(angle) * 1.41421356f * track.volume;
        for (float patternStart = 0.f; patternStart < music.Beats();
             patternStart += track.patternBeats) {
            for (const NoteEvent& note : track.notes) {
                const float beat = patternStart + note.beat;
                // Ends this pass of the pattern at the first note past the loop's end, which
                // relies on the notes being in order of beat.
                if (beat >= music.Beats()) break;
                const long gate = Frame(note.beats * track.gate * secondsPerBeat);
                // Four pitches get a gain of 0.5 each, so chords do not grow louder in step with
                // their size.
                const float chordGain = 1.f / std::sqrt(static_cast<float>(note.pitches.size()));
                for (float pitch : note.pitches) {
                    auto [it, fresh] = rendered.try_emplace(Key{track.instrument, pitch, gate});
                    if (fresh)
                        it->second = SoundSynth::Render(instrument->second, pitch,
                                                        static_cast<float>(gate) / RATE);
                    const std::vector<float>& voice = it->second;
                    // Whatever rings past the loop's end wraps round to its start.
                    size_t at = static_cast<size_t>(Frame(beat * secondsPerBeat) % frames);
                    for (float sample : voice) {
                        out[at * 2] += sample * left * chordGain;
                        out[at * 2 + 1] += sample * right * chordGain;
                        if (++at == static_cast<size_t>(frames)) at = 0;
                    }
                }
            }
        }
    }
    SoundSynth::ApplyEcho(out, 2, music.echo, true);
    for (float& s : out) s *= music.volume;
    SoundSynth::Limit(out);
    return out;
}

}  // namespace rotavo::platform
