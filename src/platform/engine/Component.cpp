/*
 * Delivers enable and disable callbacks, and runs the sequences a component owns. StartSequence
 * puts a runner in sequences_ and resumes it at once; TickSequences later advances the list.
 * Stopping only cancels runners, and finished ones leave the list when DropFinishedSequences runs.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"

namespace rotavo::platform {

namespace {
SequenceId nextSequenceId = 1;
}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes, and no callback is delivered here.
    if (!gameObject_ || !gameObject_->live_ || !gameObject_->activeInHierarchy_) return;
    if (enabled) {
        gameObject_->ActivateComponent(*this);
    } else if (enabledDelivered_) {
        // Cleared before the callback, so IsActiveAndEnabled is already false inside OnDisable.
        enabledDelivered_ = false;
        OnDisable();
    }
}

SequenceId Component::StartSequence(Sequence sequence) {
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyed_) {
        Logger::Warning("A sequence cannot start on the inactive object " +
                        (gameObject_ ? gameObject_->Name() : std::string("(none)")));
        return 0;
    }
    // Ids come from one counter shared by all components and start at 1, which leaves 0 to mean
    // that nothing started.
    SequenceId id = nextSequenceId++;
    auto runner = std::make_unique<SequenceRunner>(id, sequence.Release());
    // Resume may start another sequence and reallocate the vector; the runner itself stays at its
    // heap address, so this reference remains valid.
    SequenceRunner& started = *runner;
    sequences_.push_back(std::move(runner));
    if (!sequenced_) gameObject_->scene().EnlistSequenced(*this);
    started.Resume();
    return id;
}

void Component::StopSequence(SequenceId id) {
    for (auto& runner : sequences_)
        if (runner->Id() == id) runner->Cancel();
}

void Component::StopAllSequences() {
    for (auto& runner : sequences_) runner->Cancel();
}

bool Component::IsSequenceRunning(SequenceId id) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [id](const auto& r) { return r->Id() == id && !r->Finished(); });
}

void Component::TickSequences() {
    // Index loop: a sequence may start another one on this component.
    for (size_t i = 0; i < sequences_.size(); ++i) sequences_[i]->Tick();
    // Erasing waits until the loop ends, so indexes do not shift under it.
    DropFinishedSequences();
}

void Component::DropFinishedSequences() {
    std::erase_if(sequences_, [](const auto& r) { return r->Finished(); });
}

}  // namespace rotavo::platform
