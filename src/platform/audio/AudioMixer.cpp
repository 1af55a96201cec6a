/*
 * Turns mixer files into groups whose decibel levels scale the sounds sent through them. Load is
 * the way in: it reads and checks a file once, and the cache then owns the mixer, so references to
 * one name share its levels. AudioMixerGroupRef holds just a path and resolves it through Load and
 * FindGroup on each call, which lets it outlive ClearCache, while raw mixer and group pointers do
 * not.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioJsonReader.h"
#include "platform/engine/Json.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>>& cache() {
    static std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> mixers;
    return mixers;
}

// Refuses names that could lead out of the mixer folder, such as "../Main" or "a/b"; "Main"
// passes.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

std::filesystem::path MixerFile(std::string_view name) {
    return ContentFolder::Resolve(AudioMixer::FOLDER) / (std::string(name) + ".json");
}

}  // namespace

void AudioMixerGroup::SetDecibels(float decibels) {
    decibels_ = std::clamp(decibels, AudioMixer::SILENT_DECIBELS, AudioMixer::MAX_DECIBELS);
}

float AudioMixerGroup::Gain() const {
    return AudioMixer::DecibelsToGain(decibels_);
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Written as a negation so that NaN also ends up as 0. Above the floor, -20 gives 0.1, and 20
    // or more gives 10.
    if (!(decibels > SILENT_DECIBELS)) return 0.f;
    return std::pow(10.f, std::min(decibels, MAX_DECIBELS) / 20.f);
}

bool AudioMixer::Exists(std::string_view name) {
    return IsPlainName(name) && FileSystem::Exists(MixerFile(name));
}

void AudioMixer::ClearCache() {
    cache().clear();
}

AudioMixer* AudioMixer::Load(std::string_view name) {
    if (auto it = cache().find(name); it != cache().end()) return it->second.get();
    // The null entry goes in before anything can fail, so a broken name is neither read nor
    // reported again until ClearCache. Map references survive later insertions, which keeps slot
    // usable to the end.
    std::unique_ptr<AudioMixer>& slot = cache()[std::string(name)];
    const std::string display =
        std::string("content/") + FOLDER + "/" + std::string(name) + ".json";
    ContentReport report;
    std::string error;
    std::optional<std::string> text;
    if (!IsPlainName(name))
        error = "not a mixer name";
    else
        text = FileSystem::ReadAll(MixerFile(name), &error);
    std::optional<nlohmann::json> root;
    if (text)
        root = ParseJson(*text, display, report);
    else
        report.Add(display, "", error);
    if (!root) {
        report.Log();
        return nullptr;
    }

    AudioJsonReader reader(display, report);
    auto mixer = std::unique_ptr<AudioMixer>(new AudioMixer(std::string(name)));
    if (reader.Object(*root, "", {"groups"})) {
        auto groups = root->find("groups");
        if (groups == root->end() || !groups->is_object() || groups->empty())
            reader.Error("/groups", "expected an object of named groups");
        else
            for (const auto& [groupName, value] : groups->items()) {
                const std::string at = "/groups/" + groupName;
                if (!reader.Object(value, at, {"exposed"})) continue;
                // Groups live on the heap, so the pointers in exposed_ stay good as the vector
                // grows. When two groups expose the same parameter, the later one takes it.
                auto& group = mixer->groups_.emplace_back(
                    std::make_unique<AudioMixerGroup>(*mixer, groupName));
                if (std::optional<std::string> parameter = reader.String(value, at, "exposed"))
                    mixer->exposed_[*parameter] = group.get();
            }
    }
    if (reader.Failed()) {
        report.Log();
        return nullptr;
    }
    slot = std::move(mixer);
    return slot.get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_)
        if (group->Name() == name) return group.get();
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second->SetDecibels(decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return std::nullopt;
    return it->second->Decibels();
}

AudioMixerGroupRef::AudioMixerGroupRef(const AudioMixerGroup& group)
    : path_(group.Mixer().Name() + "/" + group.Name()) {}

AudioMixerGroup* AudioMixerGroupRef::Get() const {
    return Resolve(path_);
}

AudioMixerGroup* AudioMixerGroupRef::Resolve(std::string_view path) {
    // Splits at the first slash: "Main/Default" asks mixer "Main" for group "Default". A path with
    // no slash, the empty one included, loads nothing.
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    AudioMixer* mixer = AudioMixer::Load(path.substr(0, slash));
    return mixer ? mixer->FindGroup(path.substr(slash + 1)) : nullptr;
}

}  // namespace rotavo::platform
