/*
 * Start does the whole blast once: it asks the physics for the colliders in a circle, hands each
 * to Hit, then shakes the camera and plays a sound. Hit has two paths. A part of the helicopter
 * leads to the helicopter as a whole, while another object must have a Rigidbody2D of its own to
 * be affected. Both paths end in AddExplosionForce.
 */
#include "hazards/Explosion.h"

#include "hazards/EffectReceiver.h"
#include "hazards/ExplodeOnHit.h"
#include "helicopter/PlayerLogic.h"
#include "level/FollowPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/RopeSegment2D.h"
#include "platform/render/Camera.h"
#include "progress/Constants.h"
#include "services/Utils.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void Explosion::Reflect(Fields& fields) {
    fields.Field("radius", radius, Range::DISTANCE);
    fields.Field("power", power, Range::NON_NEGATIVE);
    fields.Field("rotavoPowerIncreaser", rotavoPowerIncreaser, Range::NON_NEGATIVE);
    fields.Field("explosionSounds", explosionSounds);
}

void Explosion::Start() {
    Vector3 center = transform().Position();
    // Hit runs for each collider found, not for each body, so a body found through two colliders
    // is pushed twice.
    for (Collider2D* collider : Physics2D::OverlapCircleAll(center.XY(), radius))
        Hit(*collider, center);
    Camera* camera = Camera::Main();
    if (FollowPlayer* follow = camera ? camera->GetComponent<FollowPlayer>() : nullptr)
        follow->ScreenShake(SHAKE_AMOUNT, SHAKE_SECONDS);
    Bang();
}

void Explosion::Hit(Collider2D& collider, Vector3 center) {
    GameObject& object = collider.gameObject();
    // A player object without a parent is not taken as a helicopter part and goes on to the
    // ordinary path below.
    if (object.CompareTag(Constants::TAG_PLAYER) && object.transform().Parent()) {
        // Once for every part of the helicopter in reach.
        PlayerLogic* helicopter = Utils::DigPlayerFromCollision(collider);
        if (!helicopter) return;
        Log::Debug("Explosion \"{}\" hurts the rotavo", gameObject().Name());
        helicopter->TakeDamage();
        // With the defaults the helicopter gets 50000 * 100 = 5,000,000.
        if (Rigidbody2D* body = helicopter->RigidBody())
            AddExplosionForce(*body, power * rotavoPowerIncreaser, center, radius);
        return;
    }
    Rigidbody2D* body = object.GetComponent<Rigidbody2D>();
    // Without a body there is no chain reaction, rope break or message either.
    if (!body) return;
    if (object.CompareTag(Constants::TAG_EXPLOSIVE)) {
        if (ExplodeOnHit* explosive = object.GetComponent<ExplodeOnHit>())
            StartSequence(explosive->Explode(CHAIN_REACTION_DELAY));
    }
    if (object.CompareTag(Constants::TAG_ROPE)) {
        if (RopeSegment2D* segment = object.GetComponent<RopeSegment2D>()) segment->Break();
    }
    EffectReceiver::Send(object, EffectMessage::EXPLOSION);
    AddExplosionForce(*body, power, center, radius);
}

void Explosion::Bang() {
    AudioSource* source = GetComponent<AudioSource>();
    const SoundRef* clip = Utils::GetRandom(explosionSounds);
    if (!source || !clip) return;
    source->clip = *clip;
    source->Play();
}

void Explosion::AddExplosionForce(Rigidbody2D& body, float explosionForce,
                                  Vector3 explosionPosition, float /*explosionRadius*/) {
    Vector3 away = body.transform().Position() - explosionPosition;
    float length = away.Length();
    // A body exactly at the centre has no direction; the zero vector avoids a division by zero and
    // leaves it just the spin. One 3 right and 4 up is 5 away, so its direction is (0.6, 0.8).
    Vector3 direction = length > 0.f ? away / length : Vector3{};
    body.AddForce(Vector2{direction.x, direction.y} * explosionForce);
    // Both bounds are positive, so the spin varies in strength but not in direction.
    body.AddTorque(Random::Shared().Range(MIN_TORQUE, MAX_TORQUE));
}

}  // namespace rotavo
