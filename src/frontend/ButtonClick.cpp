/*
 * Start adds an audio source to the button's object, and each press plays the sound through it.
 */
#include "frontend/ButtonClick.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

using namespace platform;

void ButtonClick::Reflect(Fields& fields) {
    fields.Field("clickSound", clickSound);
}

void ButtonClick::Start() {
    AudioSource& added = gameObject().AddComponent<AudioSource>();
    added.output = AudioMixerGroupRef(MIXER_GROUP);
    // The source must stay silent until a press.
    added.playOnAwake = false;
    source = &added;
}

void ButtonClick::OnPointerDown(const ui::PointerEventData& /*data*/) {
    if (AudioSource* audio = source.Get()) audio->PlayOneShot(clickSound);
}

}  // namespace rotavo
