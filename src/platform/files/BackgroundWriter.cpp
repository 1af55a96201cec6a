#include "platform/files/BackgroundWriter.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/Logger.h"
#include "platform/files/GuardedFile.h"

namespace rotavo::platform {

namespace {

struct Job {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    std::string failure;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool writing = false;
    bool stopping = false;
    std::vector<std::string> failures;
    std::thread worker;
    Queue* older = nullptr;  // see Writers::ForThisProcess

    // The writer thread: one job at a time until asked to stop with nothing left to do.
    void Run() {
        // A batch thread never preempts the one that wakes it: the frame that hands a save
        // over goes on at once, and the write starts when that core is free.
#ifdef SCHED_BATCH
        sched_param batch{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            writing = true;
            lock.unlock();
            std::string error;
            bool saved = GuardedFile::Save(job.file, job.bytes, error);
            lock.lock();
            writing = false;
            if (!saved) failures.push_back(job.failure + ": " + error);
            changed.notify_all();
        }
    }

    // Blocks until nothing is queued or being written; returns the failures not reported yet.
    std::vector<std::string> Drain() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return jobs.empty() && !writing; });
        return std::exchange(failures, {});
    }
};

// The process's writer, started at its first save. Its destructor runs at every normal end of
// the process and finishes the pending writes before it returns.
class Writers {
public:
    ~Writers() {
        Queue* queue = Existing();
        if (!queue) return;
        {
            std::lock_guard lock(queue->mutex);
            queue->stopping = true;
        }
        queue->changed.notify_all();
        queue->worker.join();
        // Past main, the log may be gone already.
        for (const std::string& failure : queue->failures)
            std::fprintf(stderr, "[error] %s\n", failure.c_str());
        delete queue;
        queue_ = nullptr;
    }

    Queue& ForThisProcess() {
        if (Existing()) return *queue_;
        // A forked child inherits its parent's queue as memory only, without the thread that
        // serves it (and perhaps with its mutex held): it gets a queue of its own. The old one
        // stays reachable, as the child may not free what it cannot safely touch.
        if (queue_) {
            queue_->older = inherited_;
            inherited_ = queue_;
        }
        queue_ = new Queue;
        owner_ = ::getpid();
        queue_->worker = std::thread(&Queue::Run, queue_);
        return *queue_;
    }

    // This process's queue; null before its first save.
    Queue* Existing() const { return queue_ && owner_ == ::getpid() ? queue_ : nullptr; }

private:
    Queue* queue_ = nullptr;
    pid_t owner_ = 0;
    Queue* inherited_ = nullptr;
};

Writers& Shared() {
    static Writers writers;
    return writers;
}

void Report(const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) Logger::Error(failure);
}

}  // namespace

void BackgroundWriter::Save(std::filesystem::path file, std::vector<std::uint8_t> bytes,
                            std::string failure) {
    Queue& queue = Shared().ForThisProcess();
    file = file.lexically_normal();
    std::vector<std::string> failures;
    {
        std::lock_guard lock(queue.mutex);
        // A newer save of the same file replaces one not begun; it goes last, as it was asked
        // for last.
        std::erase_if(queue.jobs, [&](const Job& job) { return job.file == file; });
        queue.jobs.push_back({std::move(file), std::move(bytes), std::move(failure)});
        failures = std::exchange(queue.failures, {});
    }
    queue.changed.notify_all();
    Report(failures);
}

void BackgroundWriter::WaitForPendingWrites() {
    if (Queue* queue = Shared().Existing()) Report(queue->Drain());
}

}  // namespace rotavo::platform
