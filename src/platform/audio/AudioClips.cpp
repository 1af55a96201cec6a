#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "platform/audio/AudioJsonReader.h"
#include "platform/audio/MusicReader.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Json.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

struct Source {
    std::filesystem::path path;
    std::string display;  // as shown in messages: "content/audio/Hit.json"
    bool music = false;
};

std::map<std::string, AudioClipPtr, std::less<>>& cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

// A sound's name becomes part of a file path, so it may not leave its folder.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.size() > 128) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
}

std::optional<Source> Find(std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    for (const char* folder : {AudioClips::SOUND_FOLDER, AudioClips::MUSIC_FOLDER}) {
        std::string file = std::string(name) + ".json";
        std::filesystem::path path = ContentFolder::Resolve(folder) / file;
        if (FileSystem::Exists(path))
            return Source{path, std::string("content/") + folder + "/" + file,
                          folder == std::string_view(AudioClips::MUSIC_FOLDER)};
    }
    return std::nullopt;
}

AudioClipPtr RenderSource(std::string_view name, const Source& source, ContentReport& report) {
    std::string error;
    std::optional<std::string> text = FileSystem::ReadAll(source.path, &error);
    if (!text) {
        report.Add(source.display, "", error);
        return nullptr;
    }
    std::optional<nlohmann::json> root = ParseJson(*text, source.display, report);
    if (!root) return nullptr;
    if (source.music) {
        std::optional<MusicDefinition> music = MusicReader::Read(*root, source.display, report);
        if (!music) return nullptr;
        return std::make_shared<AudioClip>(std::string(name), 2, MusicSynth::Render(*music));
    }
    AudioJsonReader reader(source.display, report);
    std::optional<SoundDefinition> sound = reader.Sound(*root, "", false);
    if (!sound) return nullptr;
    return std::make_shared<AudioClip>(std::string(name), 1, SoundSynth::Render(*sound));
}

void Deliver(const ContentReport& problems, ContentReport* report) {
    if (report)
        report->Append(problems);
    else
        problems.Log();
}

}  // namespace

AudioClipPtr AudioClips::Load(std::string_view name, ContentReport* report) {
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    ContentReport problems;
    AudioClipPtr clip = Render(name, problems);
    Deliver(problems, report);
    cache().emplace(std::string(name), clip);
    return clip;
}

bool AudioClips::Exists(std::string_view name) {
    return Find(name).has_value();
}

std::vector<std::string> AudioClips::AllNames() {
    std::vector<std::string> names;
    for (const char* folder : {SOUND_FOLDER, MUSIC_FOLDER})
        for (const auto& file : FileSystem::ListFiles(ContentFolder::Resolve(folder), ".json"))
            names.push_back(file.stem().string());
    return names;
}

int AudioClips::PreloadAll(ContentReport* report) {
    struct Job {
        std::string name;
        std::optional<Source> source;
        AudioClipPtr clip;
        ContentReport problems;
    };
    std::vector<Job> jobs;
    for (std::string& name : AllNames())
        if (!cache().count(name)) jobs.push_back({name, Find(name), nullptr, {}});

    // Rendering touches nothing shared, so the clips render side by side.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (jobs[i].source)
                jobs[i].clip = RenderSource(jobs[i].name, *jobs[i].source, jobs[i].problems);
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads && t < jobs.size(); ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

    ContentReport problems;
    for (Job& job : jobs) {
        problems.Append(job.problems);
        cache().emplace(job.name, job.clip);
    }
    Deliver(problems, report);
    return static_cast<int>(std::count_if(
        cache().begin(), cache().end(), [](const auto& entry) { return entry.second != nullptr; }));
}

AudioClipPtr AudioClips::Render(std::string_view name, ContentReport& report) {
    std::optional<Source> source = Find(name);
    if (!source) {
        report.Add("content/" + std::string(SOUND_FOLDER) + "/" + std::string(name) + ".json", "",
                   "no sound or music named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return RenderSource(name, *source, report);
}

void AudioClips::ClearCache() {
    cache().clear();
}

}  // namespace rotavo::platform
