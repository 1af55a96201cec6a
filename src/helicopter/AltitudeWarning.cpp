#include "helicopter/AltitudeWarning.h"

#include "platform/audio/AudioSource.h"

namespace rotavo {

using namespace platform;

void AltitudeWarning::Start() {
    state = AltitudeWarningState::NONE;
    audioSources.clear();
    for (AudioSource* source : gameObject().GetComponents<AudioSource>())
        audioSources.emplace_back(source);
}

void AltitudeWarning::AltitudeAlert() {
    if (state == AltitudeWarningState::ALTITUDE) return;
    state = AltitudeWarningState::ALTITUDE;
    if (AudioSource* alarm = Source(STALLING_SOURCE)) alarm->Stop();
    if (AudioSource* beep = Source(ALTITUDE_SOURCE)) beep->Play();
}

void AltitudeWarning::StallingAlert() {
    if (state == AltitudeWarningState::STALLING) return;
    state = AltitudeWarningState::STALLING;
    if (AudioSource* beep = Source(ALTITUDE_SOURCE)) beep->Stop();
    if (AudioSource* alarm = Source(STALLING_SOURCE)) alarm->Play();
}

void AltitudeWarning::DisableAlert() {
    if (state == AltitudeWarningState::NONE) return;
    state = AltitudeWarningState::NONE;
    for (const Ref<AudioSource>& source : audioSources)
        if (source) source->Stop();
}

AudioSource* AltitudeWarning::Source(size_t index) const {
    return index < audioSources.size() ? audioSources[index].Get() : nullptr;
}

}  // namespace rotavo
