#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/MusicDefinition.h"
#include "platform/engine/ContentReport.h"

namespace rotavo::platform {

// Reads a music file:
//
//   { "tempo": 120, "beatsPerBar": 4, "bars": 8, "volume": 0.8,
//     "echo": { "delay": 0.375, "feedback": 0.3, "mix": 0.25 },
//     "instruments": { "bass": { "layers": [ ... ] }, ... },
//     "tracks": [ { "instrument": "bass", "step": 0.5, "volume": 0.7, "pan": -0.2, "gate": 0.9,
//                   "notes": "A1 . A1 - | C2 . E2 ." } ] }
//
// An instrument is a sound (layers as in sound files) written at the pitch of C4; a note plays it
// transposed. Each token of "notes" lasts "step" beats: a note name ("C4", "F#3", "Bb2"), "x" for
// the instrument as written (drums), chords joined with "+" ("C4+E4+G4"), "-" to hold the note
// before, "." for a rest; "|" only marks bars. Patterns repeat to fill the loop, and notes that
// ring past its end come back at its start, so the loop has no seam.
class MusicReader {
public:
    static std::optional<MusicDefinition> Read(const nlohmann::json& root, const std::string& file,
                                               ContentReport& report);
    // The pitch of a note name relative to C4, or nothing when it is not a note.
    static std::optional<float> NotePitch(const std::string& token);
};

}  // namespace rotavo::platform
