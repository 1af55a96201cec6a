#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace rotavo::platform {

class SequenceRunner;
using SequenceId = std::uint64_t;

// A timed sequence: a coroutine that co_awaits WaitForSeconds, WaitForSecondsRealtime,
// NextFrame or another Sequence (which runs to its end first).
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence runs it nested, inside the same runner.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

enum class WaitKind { None, ScaledTime, RealTime, NextFrame };

// Drives one started sequence and the sequences it awaits.
class SequenceRunner {
public:
    SequenceRunner(SequenceId id, Sequence::Handle root);
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceId Id() const { return id_; }
    bool Finished() const { return stack_.empty() || cancelled_; }
    void Cancel() { cancelled_ = true; }

    // Resumes when the pending wait is over; a no-op while running or finished.
    void Tick();
    // Runs until the next wait or the end.
    void Resume();

    void Push(Sequence::Handle child);
    void Wait(WaitKind kind, double until);

private:
    SequenceId id_;
    std::vector<Sequence::Handle> stack_;
    WaitKind wait_ = WaitKind::None;
    double waitUntil_ = 0.0;
    int waitFrame_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
};

// Waits this many seconds of scaled time (frozen while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of wall-clock game time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's sequence step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace rotavo::platform
