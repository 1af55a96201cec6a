/*
 * Plays a random clip through an audio source added in Start when something hits this object fast
 * enough.
 */
#include "hazards/scenery/SoundOnHit.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "progress/Constants.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void SoundOnHit::Reflect(Fields& fields) {
    fields.Field("hits", hits);
    fields.Field("baseVolume", baseVolume, Range::RATIO);
    fields.Field("treshold", treshold, Range::NON_NEGATIVE);
}

void SoundOnHit::Start() {
    audioSource = &Utils::AddPositionalAudioSource(gameObject());
}

void SoundOnHit::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject& other = collision.gameObject();
    Transform* parent = other.transform().Parent();
    // Only the direct parent is looked at. An untagged child of a ladder object is ignored, while
    // a piece tagged as ladder itself still makes a sound.
    if (parent && parent->gameObject().CompareTag(Constants::TAG_LADDER) &&
        !other.CompareTag(Constants::TAG_LADDER))
        return;
    // A hit at exactly the threshold stays silent.
    if (collision.relativeVelocity.Length() <= treshold) return;
    AudioSource* source = audioSource.Get();
    const SoundRef* clip = Utils::GetRandom(hits);
    if (source && clip) source->PlayOneShot(*clip, baseVolume);
}

}  // namespace rotavo
