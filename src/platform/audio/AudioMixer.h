#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Fields.h"

namespace rotavo::platform {

class AudioMixer;

// A bus that audio sources send their output to; its volume is in decibels.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name) : mixer_(mixer), name_(std::move(name)) {}

    AudioMixer& Mixer() const { return mixer_; }
    const std::string& Name() const { return name_; }
    float Decibels() const { return decibels_; }
    void SetDecibels(float decibels);
    // The linear factor the group applies to what passes through it.
    float Gain() const;

private:
    AudioMixer& mixer_;
    std::string name_;
    float decibels_ = 0.f;
};

// A mixer from "content/audio/mixers/<name>.json":
//   { "groups": { "Default": { "exposed": "SoundVolume" }, "Music": { "exposed": "MusicVolume" } }
//   }
// Each group's volume may be exposed as a named parameter for settings to set.
class AudioMixer {
public:
    static constexpr float SILENT_DECIBELS = -80.f;
    static constexpr float MAX_DECIBELS = 20.f;
    static constexpr const char* FOLDER = "audio/mixers";

    // Loaded once and kept; null (reported once) when missing or broken.
    static AudioMixer* Load(std::string_view name);
    static bool Exists(std::string_view name);
    // Forgets the loaded mixers and the levels set on them; no group may be held meanwhile.
    static void ClearCache();
    // 0 dB is 1, -6 dB about 0.5, and -80 dB (or less) exactly silent.
    static float DecibelsToGain(float decibels);

    const std::string& Name() const { return name_; }
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // False when the mixer exposes no such parameter. Values are kept within -80 to 20 dB.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, AudioMixerGroup*, std::less<>> exposed_;
};

// A mixer group named in content as "<mixer>/<group>" ("Main/Default"); empty sends the sound
// straight to the output.
class AudioMixerGroupRef {
public:
    AudioMixerGroupRef() = default;
    explicit AudioMixerGroupRef(std::string path) : path_(std::move(path)) {}
    AudioMixerGroupRef(const AudioMixerGroup& group);  // NOLINT: a group is a valid reference

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    bool IsSet() const { return !path_.empty(); }
    // Null when unset or when the path names no group.
    AudioMixerGroup* Get() const;

    static AudioMixerGroup* Resolve(std::string_view path);

private:
    std::string path_;
};

}  // namespace rotavo::platform

namespace rotavo::platform {

template <>
struct FieldTraits<AudioMixerGroupRef> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Asset, "mixer group");
        type.assetKind = "mixer group";
        type.assetName = [](const void* f) -> const std::string& {
            return static_cast<const AudioMixerGroupRef*>(f)->Path();
        };
        type.setAssetName = [](void* f, std::string path) {
            static_cast<AudioMixerGroupRef*>(f)->SetPath(std::move(path));
        };
        return type;
    }
};

}  // namespace rotavo::platform
