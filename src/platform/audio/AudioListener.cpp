/*
 * Keeps the enabled listeners in the order they were enabled, so when the newest is disabled,
 * Current falls back to the one enabled before it.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

namespace rotavo::platform {

std::vector<AudioListener*>& AudioListener::Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

AudioListener* AudioListener::Current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

}  // namespace rotavo::platform
