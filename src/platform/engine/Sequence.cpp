/*
 * Runs coroutines as a stack of frames that one SequenceRunner owns, with the innermost awaited
 * sequence on top. Awaiting a sequence pushes its frame, awaiting a wait type records its end and
 * the current frame number, and Tick resumes the top frame once the wait is over in a later frame.
 * Push must set the promise's runner before a frame first runs, because the awaits reach the
 * runner through it.
 */
#include "platform/engine/Sequence.h"

#include "platform/engine/Time.h"

namespace rotavo::platform {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::await_suspend(Handle parent) {
    // Release leaves the awaited Sequence empty, so only the runner destroys the frame.
    parent.promise().runner->Push(Release());
}

SequenceRunner::SequenceRunner(SequenceId id, Sequence::Handle root) : id_(id) {
    Push(root);
}

SequenceRunner::~SequenceRunner() {
    // Innermost frames go first, since a nested sequence may refer to locals of the parent that
    // awaits it.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) it->destroy();
}

void SequenceRunner::Push(Sequence::Handle child) {
    child.promise().runner = this;
    stack_.push_back(child);
    wait_ = WaitKind::None;
}

void SequenceRunner::Wait(WaitKind kind, double until) {
    wait_ = kind;
    waitUntil_ = until;
    waitFrame_ = Time::FrameCount();
}

void SequenceRunner::Tick() {
    if (running_ || Finished()) return;
    // Every wait lasts at least until the next frame, as a zero-second wait does elsewhere.
    if (Time::FrameCount() <= waitFrame_) return;
    switch (wait_) {
        case WaitKind::ScaledTime:
            if (Time::Elapsed() < waitUntil_) return;
            break;
        case WaitKind::RealTime:
            if (Time::UnscaledElapsed() < waitUntil_) return;
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            break;
    }
    Resume();
}

void SequenceRunner::Resume() {
    if (running_) return;
    running_ = true;
    // When A awaits B, resuming A pushes B, so the top changes and B starts in the same call; when
    // B ends it is popped and A goes on.
    while (!stack_.empty() && !cancelled_) {
        Sequence::Handle top = stack_.back();
        wait_ = WaitKind::None;
        top.resume();
        // Cancelling from inside the coroutine only leaves the loop; the frames stay until the
        // destructor.
        if (cancelled_) break;
        if (top.done()) {
            top.destroy();
            stack_.pop_back();
            continue;  // the parent goes on at once
        }
        if (stack_.back() != top) continue;  // it awaits a nested sequence: start that one
        break;                               // it waits
    }
    running_ = false;
}

void WaitForSeconds::await_suspend(Sequence::Handle handle) const {
    handle.promise().runner->Wait(WaitKind::ScaledTime, Time::Elapsed() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle handle) const {
    handle.promise().runner->Wait(WaitKind::RealTime, Time::UnscaledElapsed() + seconds);
}

void NextFrame::await_suspend(Sequence::Handle handle) const {
    handle.promise().runner->Wait(WaitKind::NextFrame, 0.0);
}

}  // namespace rotavo::platform
