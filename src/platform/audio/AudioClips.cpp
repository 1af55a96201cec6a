#include "platform/audio/AudioClips.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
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

// The clip of a sound file, its length known and its samples rendered when first needed.
AudioClipPtr ReadSource(std::string_view name, const Source& source, ContentReport& report) {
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
        const int frames = MusicSynth::FrameCount(*music);  // before the definition moves
        return std::make_shared<AudioClip>(
            std::string(name), 2, frames,
            [music = std::move(*music)] { return MusicSynth::Render(music); });
    }
    AudioJsonReader reader(source.display, report);
    std::optional<SoundDefinition> sound = reader.Sound(*root, "", false);
    if (!sound) return nullptr;
    const int frames = SoundSynth::FrameCount(*sound);  // before the definition moves
    return std::make_shared<AudioClip>(std::string(name), 1, frames, [sound = std::move(*sound)] {
        return SoundSynth::Render(sound);
    });
}

void Deliver(const ContentReport& problems, ContentReport* report) {
    if (report)
        report->Append(problems);
    else
        problems.Log();
}

// A clip on its way: read by whichever comes first, a worker or the main thread asking for it,
// then rendered by a worker. Neither touches anything shared, so clips render side by side.
struct RenderJob {
    enum class State { WAITING, READING, READ };
    std::string name;
    Source source;  // found on the main thread, where content paths are set
    State state = State::WAITING;
    AudioClipPtr clip;
    ContentReport problems;

    void Read() { clip = ReadSource(name, source, problems); }
};

class RenderPool {
public:
    ~RenderPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    void Queue(std::shared_ptr<RenderJob> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(job);
            jobs_.emplace(job->name, std::move(job));
        }
        if (workers_.empty()) {
            // The main thread keeps a core of its own.
            unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u) - 1;
            for (unsigned t = 0; t < threads; ++t) workers_.emplace_back(&RenderPool::Work, this);
        }
        wake_.notify_one();
    }

    bool Has(std::string_view name) {
        std::lock_guard lock(mutex_);
        return jobs_.find(name) != jobs_.end();
    }

    // The job for `name`, read (here, when no worker has begun it) and out of the pool; null
    // when there is none. Its samples may still be rendering: a clip asked for goes to the
    // front of the queue, and the caller does not wait for it.
    std::shared_ptr<RenderJob> Finish(std::string_view name) {
        std::unique_lock lock(mutex_);
        auto it = jobs_.find(name);
        if (it == jobs_.end()) return nullptr;
        std::shared_ptr<RenderJob> job = std::move(it->second);
        jobs_.erase(it);
        if (job->state == RenderJob::State::WAITING) {
            ReadUnlocked(*job, lock);
            if (job->clip && !job->clip->IsRendered()) {
                queue_.push_front(job);
                wake_.notify_one();
            }
        }
        read_.wait(lock, [&] { return job->state == RenderJob::State::READ; });
        return job;
    }

    // Pending jobs are dropped; one a worker has begun finishes unseen.
    void Clear() {
        std::lock_guard lock(mutex_);
        queue_.clear();
        jobs_.clear();
    }

private:
    // The file is read with the lock released; the job's state tells the others meanwhile.
    static void ReadUnlocked(RenderJob& job, std::unique_lock<std::mutex>& lock) {
        job.state = RenderJob::State::READING;
        lock.unlock();
        job.Read();
        lock.lock();
        job.state = RenderJob::State::READ;
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            std::shared_ptr<RenderJob> job = std::move(queue_.front());
            queue_.pop_front();
            if (job->state == RenderJob::State::READING) continue;  // the main thread has it
            if (job->state == RenderJob::State::WAITING) {
                ReadUnlocked(*job, lock);
                read_.notify_all();
            }
            AudioClipPtr clip = job->clip;
            lock.unlock();
            if (clip) clip->Samples();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, read_;
    std::deque<std::shared_ptr<RenderJob>> queue_;
    std::map<std::string, std::shared_ptr<RenderJob>, std::less<>> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

// Stopped at the end of the process that started it; a forked child has its memory but not its
// threads, and leaves it alone.
class Pools {
public:
    ~Pools() {
        if (pool_ && owner_ == ::getpid()) delete pool_;
    }
    RenderPool& ForThisProcess() {
        if (!pool_ || owner_ != ::getpid()) {
            pool_ = new RenderPool;
            owner_ = ::getpid();
        }
        return *pool_;
    }

private:
    RenderPool* pool_ = nullptr;
    pid_t owner_ = 0;
};

RenderPool& pool() {
    static Pools pools;
    return pools.ForThisProcess();
}

}  // namespace

AudioClipPtr AudioClips::Load(std::string_view name, ContentReport* report) {
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    AudioClipPtr clip;
    if (std::shared_ptr<RenderJob> job = pool().Finish(name)) {
        clip = job->clip;
        Deliver(job->problems, report);
    } else {
        ContentReport problems;
        clip = Render(name, problems);
        Deliver(problems, report);
    }
    cache().emplace(std::string(name), clip);
    return clip;
}

void AudioClips::RenderInBackground(const std::vector<std::string>& names) {
    RenderPool& jobs = pool();
    for (const std::string& name : names) {
        if (cache().count(name) || jobs.Has(name)) continue;
        // A sound that is not there is reported when it is asked for.
        std::optional<Source> source = Find(name);
        if (!source) continue;
        auto job = std::make_shared<RenderJob>();
        job->name = name;
        job->source = std::move(*source);
        jobs.Queue(std::move(job));
    }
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
    std::vector<std::string> names = AllNames();
    RenderInBackground(names);
    // The main thread renders too, taking what no worker has begun.
    for (const std::string& name : names)
        if (AudioClipPtr clip = Load(name, report)) clip->Samples();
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
    return ReadSource(name, *source, report);
}

void AudioClips::ClearCache() {
    pool().Clear();
    cache().clear();
}

}  // namespace rotavo::platform
