/*
 * One state decides what is seen and heard: the alert methods switch it, and Update blinks the
 * text until it is NONE again. Both alerts share one text and go through Alert, which acts only on
 * a change of state, so repeated reports restart neither blink nor sound.
 */
#include "helicopter/AltitudeWarning.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void AltitudeWarning::Reflect(Fields& fields) {
    fields.Field("blinkRatio", blinkRatio, Range::NON_NEGATIVE);
    fields.Field("warningColor", warningColor);
    fields.Field("stallingColor", stallingColor);
}

void AltitudeWarning::Start() {
    text = gameObject().GetComponentInChildren<ui::Text>(Inactive::Include);
    ShowText(false);
    state = AltitudeWarningState::NONE;
    audioSources.clear();
    // The order found here gives the sources their roles, as the index constants expect.
    for (AudioSource* source : gameObject().GetComponents<AudioSource>())
        audioSources.emplace_back(source);
}

void AltitudeWarning::Update() {
    stateTime += Time::DeltaTime();
    // At a ratio of 10 the text is hidden for about 0.31 s, then shown for as long; a ratio of 0
    // keeps it shown.
    if (state != AltitudeWarningState::NONE) ShowText(std::sin(stateTime * blinkRatio) <= 0.f);
}

void AltitudeWarning::AltitudeAlert() {
    Alert(AltitudeWarningState::ALTITUDE, Constants::ALTITUDE_ALERT, warningColor, ALTITUDE_SOURCE,
          STALLING_SOURCE);
}

void AltitudeWarning::StallingAlert() {
    Alert(AltitudeWarningState::STALLING, Constants::STALLING_ALERT, stallingColor, STALLING_SOURCE,
          ALTITUDE_SOURCE);
}

void AltitudeWarning::Alert(AltitudeWarningState alert, const char* key, Color color, size_t play,
                            size_t silence) {
    if (state == alert) return;
    if (ui::Text* line = text.Get()) {
        line->text = Localization::Get(key);
        line->color = color;
    }
    state = alert;
    ShowText(true);
    stateTime = 0.f;
    // An alert can follow the other directly, without DisableAlert between them, so the old sound
    // has to be stopped here.
    if (AudioSource* other = Source(silence)) other->Stop();
    if (AudioSource* own = Source(play)) own->Play();
}

void AltitudeWarning::DisableAlert() {
    if (state == AltitudeWarningState::NONE) return;
    state = AltitudeWarningState::NONE;
    ShowText(false);
    stateTime = 0.f;
    for (const Ref<AudioSource>& source : audioSources)
        if (source) source->Stop();
}

void AltitudeWarning::ShowText(bool shown) {
    if (ui::Text* line = text.Get()) line->SetEnabled(shown);
}

AudioSource* AltitudeWarning::Source(size_t index) const {
    // With too few sources the alert still shows its text, only without the sound.
    return index < audioSources.size() ? audioSources[index].Get() : nullptr;
}

}  // namespace rotavo
