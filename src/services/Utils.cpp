/*
 * Collects stateless helpers for sound, geometry and finding objects in the hierarchy.
 */
#include "services/Utils.h"

#include "helicopter/PlayerLogic.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"

namespace rotavo {

using namespace platform;

// Each call adds another source, even if the object already has one. It comes without a clip; the
// caller sets that and starts it, as SeaSplash::Init does.
AudioSource& Utils::AddPositionalAudioSource(GameObject& object) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.spatialBlend = 1.f;
    source.rolloffMode = AudioRolloffMode::LINEAR;
    source.minDistance = POSITIONAL_MIN_DISTANCE;
    source.maxDistance = POSITIONAL_MAX_DISTANCE;
    source.output = AudioMixerGroupRef(std::string(MIXER) + "/" + MIXER_GROUP);
    return source;
}

// Writes each line as a*x + b*y = c and solves the pair by Cramer's rule. For (0,0)-(2,2) and
// (0,2)-(2,0), d is -8 and both numerators are -8, giving (1, 1).
Vector2 Utils::LineIntersectionPoint(Vector2 ps1, Vector2 pe1, Vector2 ps2, Vector2 pe2) {
    const float a1 = pe1.y - ps1.y;
    const float b1 = ps1.x - pe1.x;
    const float c1 = a1 * ps1.x + b1 * ps1.y;
    const float a2 = pe2.y - ps2.y;
    const float b2 = ps2.x - pe2.x;
    const float c2 = a2 * ps2.x + b2 * ps2.y;
    const float d = a1 * b2 - a2 * b1;
    // Also met when two given points coincide. Callers cannot tell this result from a real
    // crossing at the origin.
    if (d == 0.f) return {0.f, 0.f};
    return {(b2 * c1 - b1 * c2) / d, (a1 * c2 - a2 * c1) / d};
}

GameObject* Utils::GetChildWithTag(const GameObject& object, std::string_view tag) {
    for (Transform* child : object.transform().Children())
        if (child->gameObject().CompareTag(tag)) return &child->gameObject();
    return nullptr;
}

// Looks exactly one level up, so a collider nested deeper yields null.
PlayerLogic* Utils::DigPlayerFromCollision(const Collider2D& collider) {
    const Transform* parent = collider.transform().Parent();
    return parent ? parent->gameObject().GetComponent<PlayerLogic>() : nullptr;
}

}  // namespace rotavo
