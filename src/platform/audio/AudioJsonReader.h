#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundDefinition.h"
#include "platform/engine/ContentReport.h"

namespace rotavo::platform {

// Reads the values of the audio content files (sounds, music, mixers), reporting every problem with
// the file and the JSON path (a pointer such as "/layers/0/frequency").
class AudioJsonReader {
public:
    using Json = nlohmann::json;

    AudioJsonReader(std::string file, ContentReport& report)
        : file_(std::move(file)), report_(report) {}

    bool Failed() const { return failed_; }
    void Error(const std::string& path, const std::string& reason);

    // False (reported) when the value is not an object or has a key outside `allowed`.
    bool Object(const Json& value, const std::string& path,
                std::initializer_list<std::string_view> allowed);
    float Number(const Json& object, const std::string& path, const char* key, float fallback,
                 float min, float max);
    int Integer(const Json& object, const std::string& path, const char* key, int fallback, int min,
                int max);
    bool Bool(const Json& object, const std::string& path, const char* key, bool fallback);
    std::optional<std::string> String(const Json& object, const std::string& path, const char* key);
    // A number, or an array of [seconds, value] pairs with rising times.
    SynthCurve Curve(const Json& object, const std::string& path, const char* key,
                     SynthCurve fallback, float min, float max);
    Wave ReadWave(const Json& object, const std::string& path, const char* key, Wave fallback);
    Echo ReadEcho(const Json& object, const std::string& path);

    // A whole sound: "layers" plus "volume", "seed" and, unless it is a music instrument,
    // "length", "loop" and "echo". Nothing when anything in it is wrong (all of it reported).
    std::optional<SoundDefinition> Sound(const Json& value, const std::string& path,
                                         bool instrument);

    // The "layers" array of a sound or an instrument; at least one layer.
    std::vector<SynthLayer> Layers(const Json& object, const std::string& path);

private:
    SynthLayer Layer(const Json& value, const std::string& path);
    Envelope ReadEnvelope(const Json& object, const std::string& path);
    Modulation ReadModulation(const Json& object, const std::string& path, const char* key,
                              float maxDepth);
    void ReadFilter(const Json& object, const std::string& path, SynthLayer& layer);
    Repeat ReadRepeat(const Json& object, const std::string& path);

    std::string file_;
    ContentReport& report_;
    bool failed_ = false;
};

}  // namespace rotavo::platform
