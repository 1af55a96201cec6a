/*
 * Turns a parsed music file into a MusicDefinition in which every note has a start and a length in
 * beats and its pitches as playback ratios. Read checks the settings, then the instruments, then
 * the tracks, and hands each track's note text to ReadNotes, which asks NotePitch about the tones.
 * Reading mostly goes on after a problem, so that a single run can report several; a definition
 * comes back only if nothing failed.
 */
#include "platform/audio/MusicReader.h"

#include <cmath>
#include <sstream>

#include "platform/audio/AudioJsonReader.h"

namespace rotavo::platform {

namespace {

using Json = nlohmann::json;

// Keeps an empty piece between two separators, so "C4++E4" reaches NotePitch with an empty tone
// and is refused.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

// Tokens and what went wrong with the first bad one (empty when all are fine).
std::string ReadNotes(const std::string& text, float step, MusicTrack& track) {
    std::istringstream stream(text);
    std::string token;
    float beat = 0.f;
    int index = 0;
    // True right after a note or a hold. "C4 - -" makes one note of three steps, while a leading
    // "-" or one after a rest is an error.
    bool canHold = false;
    for (; stream >> token; ++index) {
        if (token == "|") {
            // Bar marks take no time and are not counted, so this undoes the loop's ++index.
            // canHold is left alone, so a note can be held across a bar.
            --index;
            continue;
        }
        if (token == "-") {
            if (!canHold) return "token " + std::to_string(index + 1) + " \"-\" holds no note";
            track.notes.back().beats += step;
        } else if (token != ".") {
            NoteEvent note{beat, step, {}};
            for (const std::string& tone : Split(token, '+')) {
                std::optional<float> pitch = tone == "x" ? 1.f : MusicReader::NotePitch(tone);
                if (!pitch)
                    return "token " + std::to_string(index + 1) + " \"" + token +
                           "\" is not a note (like C4, F#3, Bb2, x, - or .)";
                note.pitches.push_back(*pitch);
            }
            track.notes.push_back(std::move(note));
        }
        canHold = token != ".";
        beat += step;
    }
    if (index == 0) return "expected at least one note or rest";
    // Rests and holds count too: "A1 . A1 -" at step 0.5 makes a pattern of 2 beats whose second
    // note starts at beat 1 and lasts 1.
    track.patternBeats = beat;
    return {};
}

}  // namespace

float MusicDefinition::Beats() const {
    // A set bar count wins over the patterns: 8 bars of 4 give 32 beats even if a pattern is
    // longer.
    if (bars > 0) return static_cast<float>(bars * beatsPerBar);
    float longest = 0.f;
    for (const MusicTrack& track : tracks) longest = std::max(longest, track.patternBeats);
    return longest;
}

std::optional<float> MusicReader::NotePitch(const std::string& token) {
    static constexpr int STEPS[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return std::nullopt;
    int semitone = STEPS[token[0] - 'A'];
    size_t at = 1;
    if (token[at] == '#') {
        ++semitone;
        ++at;
    } else if (token[at] == 'b') {
        --semitone;
        ++at;
    }
    // The octave digit must be the last character; testing the length first keeps "C#" from being
    // read past its end.
    if (at + 1 != token.size() || token[at] < '0' || token[at] > '8') return std::nullopt;
    int octave = token[at] - '0';
    // Twelve semitones double the pitch. "Bb2" is 11 - 1 = 10, two octaves down makes -14, and
    // 2^(-14/12) is about 0.445; "C4" gives 1.
    return std::exp2(static_cast<float>(semitone + 12 * (octave - 4)) / 12.f);
}

std::optional<MusicDefinition> MusicReader::Read(const Json& root, const std::string& file,
                                                 ContentReport& report) {
    AudioJsonReader reader(file, report);
    MusicDefinition music;
    if (!reader.Object(root, "",
                       {"tempo", "beatsPerBar", "bars", "volume", "echo", "instruments", "tracks"}))
        return std::nullopt;
    music.tempo = reader.Number(root, "", "tempo", 120.f, 20.f, 400.f);
    music.beatsPerBar = reader.Integer(root, "", "beatsPerBar", 4, 1, 16);
    music.bars = reader.Integer(root, "", "bars", 0, 0, 512);
    music.volume = reader.Number(root, "", "volume", 1.f, 0.f, 4.f);
    music.echo = reader.ReadEcho(root, "");

    auto instruments = root.find("instruments");
    if (instruments == root.end() || !instruments->is_object() || instruments->empty()) {
        reader.Error("/instruments", "expected an object of named instruments");
    } else {
        for (const auto& [name, value] : instruments->items())
            if (auto sound = reader.Sound(value, "/instruments/" + name, true))
                music.instruments.emplace(name, std::move(*sound));
    }

    auto tracks = root.find("tracks");
    if (tracks == root.end() || !tracks->is_array() || tracks->empty()) {
        reader.Error("/tracks", "expected a list of at least one track");
        return std::nullopt;
    }
    for (size_t i = 0; i < tracks->size(); ++i) {
        const Json& value = (*tracks)[i];
        const std::string at = "/tracks/" + std::to_string(i);
        if (!reader.Object(value, at, {"instrument", "step", "volume", "pan", "gate", "notes"}))
            continue;
        MusicTrack track;
        track.instrument = reader.String(value, at, "instrument").value_or("");
        // Looks in the file's JSON, not in music.instruments, so an instrument that failed to read
        // is not also reported as undeclared.
        bool declared = instruments != root.end() && instruments->is_object() &&
                        instruments->contains(track.instrument);
        if (!declared)
            reader.Error(at + "/instrument", "no instrument \"" + track.instrument + "\"");
        float step = reader.Number(value, at, "step", 1.f, 1.f / 64.f, 16.f);
        track.volume = reader.Number(value, at, "volume", 1.f, 0.f, 4.f);
        track.pan = reader.Number(value, at, "pan", 0.f, -1.f, 1.f);
        track.gate = reader.Number(value, at, "gate", 0.9f, 0.05f, 4.f);
        std::optional<std::string> notes = reader.String(value, at, "notes");
        if (!notes) {
            if (!value.contains("notes")) reader.Error(at + "/notes", "expected a string of notes");
            continue;
        }
        if (std::string problem = ReadNotes(*notes, step, track); !problem.empty())
            reader.Error(at + "/notes", problem);
        music.tracks.push_back(std::move(track));
    }
    if (reader.Failed()) return std::nullopt;
    return music;
}

}  // namespace rotavo::platform
