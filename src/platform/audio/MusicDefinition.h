#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace rotavo::platform {

// One note (or chord) of a track: when it starts and how long it is held, in beats, and the
// pitch of each of its tones relative to the instrument's own (1 = as the instrument is written).
struct NoteEvent {
    float beat = 0.f;
    float beats = 0.f;
    std::vector<float> pitches;
};

struct MusicTrack {
    std::string instrument;
    std::vector<NoteEvent> notes;
    float patternBeats = 0.f;  // the pattern repeats every this many beats
    float volume = 1.f;
    float pan = 0.f;    // -1 left to 1 right
    float gate = 0.9f;  // share of a note's length it is held before its release
};

// A music loop: instruments (sounds played at the pitch of each note) and note patterns.
struct MusicDefinition {
    float tempo = 120.f;  // beats per minute
    int beatsPerBar = 4;
    int bars = 0;  // 0: as long as the longest pattern
    float volume = 1.f;
    Echo echo;
    std::map<std::string, SoundDefinition> instruments;
    std::vector<MusicTrack> tracks;

    float SecondsPerBeat() const { return 60.f / tempo; }
    float Beats() const;
};

}  // namespace rotavo::platform
