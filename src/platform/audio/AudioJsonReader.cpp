/*
 * Turns parsed JSON into sound definitions, checking types, ranges and key names on the way. Sound
 * is the entry point for a whole sound: it goes through Layers to Layer, which hands each value to
 * the small typed readers. Those return a fallback both for an absent key, silently, and for a bad
 * value, after Error has reported it and set failed_. Reading therefore goes on past most
 * problems, one pass can report several, and Sound looks at failed_ at the end to decide whether
 * to return anything.
 */
#include "platform/audio/AudioJsonReader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Json.h"

namespace rotavo::platform {

namespace {

// ReadWave casts an index in this list to Wave, so the order here must match the enum's values,
// counted from 0.
constexpr std::array<std::string_view, 6> WAVE_NAMES{"sine", "triangle", "square",
                                                     "saw",  "pulse",    "noise"};
// ReadFilter casts the index plus 1 to FilterType, so "lowpass" is 1 and "bandpass" is 3. The
// value 0 has no name here and cannot be chosen from content.
constexpr std::array<std::string_view, 3> FILTER_NAMES{"lowpass", "highpass", "bandpass"};

// The root path is empty, so a key of the root gives "/layers", and one below it "/layers/0/duty".
std::string Child(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}

// std::to_string writes six decimals, which are trimmed for the message: 0.5 goes from "0.500000"
// to "0.5", and 20000 from "20000.000000" through "20000." to "20000". The point keeps the
// trimming out of the whole part's zeros.
std::string Range(float min, float max) {
    auto text = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return text(min) + " to " + text(max);
}

}  // namespace

// The only place that sets failed_ for a new problem, so a check that reported to report_ directly
// would not stop Sound from returning its result.
void AudioJsonReader::Error(const std::string& path, const std::string& reason) {
    failed_ = true;
    report_.Add(file_, path, reason);
}

// Goes through every key instead of stopping at the first unknown one, so all misspelled keys of
// an object are reported together.
bool AudioJsonReader::Object(const Json& value, const std::string& path,
                             std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) {
        Error(path, "expected an object");
        return false;
    }
    bool ok = true;
    for (const auto& [key, item] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            Error(Child(path, key), "unknown key \"" + key + "\"");
            ok = false;
        }
    }
    return ok;
}

// The fallback is not held to the range, which lets a caller pass a value outside it to mark an
// absent key, as Sound does with -1 for "length".
float AudioJsonReader::Number(const Json& object, const std::string& path, const char* key,
                              float fallback, float min, float max) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) {
        Error(Child(path, key), "expected a number");
        return fallback;
    }
    double value = it->get<double>();
    // Written as a negated test so that a NaN, which fails both comparisons, is refused as well.
    if (!(value >= min && value <= max)) {
        Error(Child(path, key), "expected a number from " + Range(min, max));
        return fallback;
    }
    return static_cast<float>(value);
}

// A number written as 3.0 is refused, since the parser stores it as floating point.
int AudioJsonReader::Integer(const Json& object, const std::string& path, const char* key,
                             int fallback, int min, int max) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The range is compared as double before get<int> narrows the value, so 5000000000 is reported
    // and not cut down to some other int that might pass.
    if (!it->is_number_integer() || it->get<double>() < min || it->get<double>() > max) {
        Error(Child(path, key),
              "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return fallback;
    }
    return it->get<int>();
}

bool AudioJsonReader::Bool(const Json& object, const std::string& path, const char* key,
                           bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) {
        Error(Child(path, key), "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

// Empty both for an absent key and for a value of the wrong type; only the second sets failed_.
std::optional<std::string> AudioJsonReader::String(const Json& object, const std::string& path,
                                                   const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (!it->is_string()) {
        Error(Child(path, key), "expected a string");
        return std::nullopt;
    }
    return it->get<std::string>();
}

// A plain number becomes a constant curve. For a list, the first bad point ends the reading, and
// the points gathered so far are dropped in favour of the fallback.
SynthCurve AudioJsonReader::Curve(const Json& object, const std::string& path, const char* key,
                                  SynthCurve fallback, float min, float max) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string at = Child(path, key);
    // Number looks the key up again to check its range. Its 0 fallback can only come back after an
    // error was recorded, so Sound never returns a definition holding it.
    if (it->is_number()) return SynthCurve::Constant(Number(object, path, key, 0.f, min, max));
    if (!it->is_array() || it->empty()) {
        Error(at, "expected a number or a list of [seconds, value] points");
        return fallback;
    }
    SynthCurve curve;
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& point = (*it)[i];
        const std::string pointAt = at + "/" + std::to_string(i);
        std::optional<std::pair<float, float>> pair = JsonFloatPair(point);
        if (!pair) {
            Error(pointAt, "expected a [seconds, value] pair of numbers");
            return fallback;
        }
        auto [time, value] = *pair;
        // Only a step back in time is refused. Equal times pass, so [[0, 100], [0.5, 100], [0.5,
        // 400]] is accepted.
        if (!curve.points.empty() && time < curve.points.back().first) {
            Error(pointAt, "points must be in time order");
            return fallback;
        }
        if (time < 0.f || value < min || value > max) {
            Error(pointAt, "expected a time of 0 or more and a value from " + Range(min, max));
            return fallback;
        }
        curve.points.emplace_back(time, value);
    }
    return curve;
}

// The name must match exactly, case included; its position is the enum value, so "square" gives 2.
Wave AudioJsonReader::ReadWave(const Json& object, const std::string& path, const char* key,
                               Wave fallback) {
    std::optional<std::string> name = String(object, path, key);
    if (!name) return fallback;
    auto it = std::find(WAVE_NAMES.begin(), WAVE_NAMES.end(), *name);
    if (it == WAVE_NAMES.end()) {
        Error(Child(path, key),
              "unknown wave \"" + *name + "\" (sine, triangle, square, saw, pulse or noise)");
        return fallback;
    }
    return static_cast<Wave>(it - WAVE_NAMES.begin());
}

// Without an "echo" key the result keeps Echo's own defaults. Once the object is there, missing
// members take the fallbacks given here, so {} means a delay of 0.2, feedback of 0.3 and mix of
// 0.3.
Echo AudioJsonReader::ReadEcho(const Json& object, const std::string& path) {
    Echo echo;
    auto it = object.find("echo");
    if (it == object.end()) return echo;
    const std::string at = Child(path, "echo");
    if (!Object(*it, at, {"delay", "feedback", "mix"})) return echo;
    echo.delay = Number(*it, at, "delay", 0.2f, 0.01f, 2.f);
    echo.feedback = Number(*it, at, "feedback", 0.3f, 0.f, 0.95f);
    echo.mix = Number(*it, at, "mix", 0.3f, 0.f, 1.f);
    return echo;
}

std::optional<SoundDefinition> AudioJsonReader::Sound(const Json& value, const std::string& path,
                                                      bool instrument) {
    // failed_ is cleared for the time of this sound, so the result depends on its own problems
    // alone. A correct instrument read after a broken one is still returned.
    bool wasFailed = failed_;
    failed_ = false;
    SoundDefinition sound;
    bool shape = instrument
                     ? Object(value, path, {"layers", "volume", "seed"})
                     : Object(value, path, {"layers", "volume", "seed", "length", "loop", "echo"});
    // Reading goes on after an unknown key, so the values are checked in the same pass. A value
    // that is no object has no members to look up and is skipped.
    if (value.is_object()) {
        sound.layers = Layers(value, path);
        sound.volume = Number(value, path, "volume", 1.f, 0.f, 4.f);
        // The limits keep the value within a positive int, so the cast to unsigned changes
        // nothing.
        sound.seed = static_cast<std::uint32_t>(Integer(value, path, "seed", 1, 0, 1 << 30));
        if (!instrument) {
            // A length of -1 means none was given; the loop check below relies on real lengths
            // being positive.
            sound.length = Number(value, path, "length", -1.f, 0.001f, 600.f);
            sound.loop = Bool(value, path, "loop", false);
            sound.echo = ReadEcho(value, path);
            if (sound.loop && sound.length < 0.f)
                Error(Child(path, "length"), "a looping sound needs a length");
        }
    }
    bool ok = shape && !failed_;
    // Puts back an earlier failure, so Failed() still covers everything this reader has read.
    failed_ = failed_ || wasFailed;
    if (!ok) return std::nullopt;
    return sound;
}

// The result may be empty or hold half-read layers after an error, so a caller other than Sound
// has to look at Failed() before using it.
std::vector<SynthLayer> AudioJsonReader::Layers(const Json& object, const std::string& path) {
    std::vector<SynthLayer> layers;
    auto it = object.find("layers");
    const std::string at = Child(path, "layers");
    if (it == object.end() || !it->is_array() || it->empty()) {
        Error(at, "expected a list of at least one layer");
        return layers;
    }
    for (size_t i = 0; i < it->size(); ++i)
        layers.push_back(Layer((*it)[i], at + "/" + std::to_string(i)));
    return layers;
}

// An unknown key ends the layer at once with default values, and its other members go unchecked in
// that pass.
SynthLayer AudioJsonReader::Layer(const Json& value, const std::string& path) {
    SynthLayer layer;
    if (!Object(value, path,
                {"wave", "duty", "frequency", "stack", "start", "duration", "envelope", "volume",
                 "vibrato", "tremolo", "filter", "drive", "repeat"}))
        return layer;
    layer.wave = ReadWave(value, path, "wave", Wave::SINE);
    layer.duty = Number(value, path, "duty", 0.5f, 0.01f, 0.99f);
    layer.frequency = Curve(value, path, "frequency", layer.frequency, 1.f, 20000.f);
    if (auto it = value.find("stack"); it != value.end()) {
        // Every element is checked first, because get would throw on a string in the list where
        // the reader is meant to report and carry on.
        bool numbers =
            it->is_array() && !it->empty() &&
            std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); });
        if (numbers)
            layer.stack = it->get<std::vector<float>>();
        else
            Error(Child(path, "stack"), "expected a list of semitone offsets");
    }
    layer.start = Number(value, path, "start", 0.f, 0.f, 600.f);
    // As with a sound's length, -1 marks an absent duration; 0 is a legal value of its own.
    layer.duration = Number(value, path, "duration", -1.f, 0.f, 600.f);
    layer.envelope = ReadEnvelope(value, path);
    layer.volume = Number(value, path, "volume", 1.f, 0.f, 4.f);
    layer.vibrato = ReadModulation(value, path, "vibrato", 24.f);
    layer.tremolo = ReadModulation(value, path, "tremolo", 1.f);
    ReadFilter(value, path, layer);
    layer.drive = Number(value, path, "drive", 0.f, 0.f, 10.f);
    layer.repeat = ReadRepeat(value, path);
    return layer;
}

// Each fallback is the struct's own default, so {"attack": 0.1} changes the attack and leaves the
// other three as they were.
Envelope AudioJsonReader::ReadEnvelope(const Json& object, const std::string& path) {
    Envelope envelope;
    auto it = object.find("envelope");
    if (it == object.end()) return envelope;
    const std::string at = Child(path, "envelope");
    if (!Object(*it, at, {"attack", "decay", "sustain", "release"})) return envelope;
    envelope.attack = Number(*it, at, "attack", envelope.attack, 0.f, 60.f);
    envelope.decay = Number(*it, at, "decay", envelope.decay, 0.f, 60.f);
    envelope.sustain = Number(*it, at, "sustain", envelope.sustain, 0.f, 1.f);
    envelope.release = Number(*it, at, "release", envelope.release, 0.f, 60.f);
    return envelope;
}

// Shared by vibrato and tremolo, which differ only in the key and the greatest depth, 24 and 1. An
// object without "depth" gets a depth of 0, whatever its rate.
Modulation AudioJsonReader::ReadModulation(const Json& object, const std::string& path,
                                           const char* key, float maxDepth) {
    Modulation modulation;
    auto it = object.find(key);
    if (it == object.end()) return modulation;
    const std::string at = Child(path, key);
    if (!Object(*it, at, {"rate", "depth", "wave"})) return modulation;
    modulation.rate = Number(*it, at, "rate", 5.f, 0.f, 200.f);
    modulation.depth = Number(*it, at, "depth", 0.f, 0.f, maxDepth);
    modulation.wave = ReadWave(*it, at, "wave", Wave::SINE);
    return modulation;
}

// Writes into the layer directly, as the filter is spread over three of its fields; without a
// "filter" key all three keep their defaults.
void AudioJsonReader::ReadFilter(const Json& object, const std::string& path, SynthLayer& layer) {
    auto it = object.find("filter");
    if (it == object.end()) return;
    const std::string at = Child(path, "filter");
    if (!Object(*it, at, {"type", "cutoff", "resonance"})) return;
    // A filter that names no type is a lowpass. A type that is not a string ends up here too, but
    // with the error already recorded.
    std::string type = String(*it, at, "type").value_or("lowpass");
    auto found = std::find(FILTER_NAMES.begin(), FILTER_NAMES.end(), type);
    if (found == FILTER_NAMES.end())
        Error(at + "/type", "unknown filter \"" + type + "\" (lowpass, highpass or bandpass)");
    else
        layer.filter = static_cast<FilterType>(1 + (found - FILTER_NAMES.begin()));
    layer.cutoff = Curve(*it, at, "cutoff", layer.cutoff, 10.f, 20000.f);
    layer.resonance = Number(*it, at, "resonance", 0.f, 0.f, 0.98f);
}

// The count starts at 1, so content cannot silence a layer by repeating it 0 times. pitchStep may
// be negative, down to -48, and decay may go above 1, up to 2.
Repeat AudioJsonReader::ReadRepeat(const Json& object, const std::string& path) {
    Repeat repeat;
    auto it = object.find("repeat");
    if (it == object.end()) return repeat;
    const std::string at = Child(path, "repeat");
    if (!Object(*it, at, {"count", "interval", "pitchStep", "jitter", "decay", "scatter"}))
        return repeat;
    repeat.count = Integer(*it, at, "count", 1, 1, 256);
    repeat.interval = Number(*it, at, "interval", 0.1f, 0.f, 60.f);
    repeat.pitchStep = Number(*it, at, "pitchStep", 0.f, -48.f, 48.f);
    repeat.jitter = Number(*it, at, "jitter", 0.f, 0.f, 24.f);
    repeat.decay = Number(*it, at, "decay", 1.f, 0.f, 2.f);
    repeat.scatter = Number(*it, at, "scatter", 0.f, 0.f, 1.f);
    return repeat;
}

}  // namespace rotavo::platform
