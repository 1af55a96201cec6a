/*
 * Pushes the missile forward on each physics step while counting its age, and past its lifetime
 * starts the Explode of the ExplodeOnHit beside it. A contact with the player layer is handled
 * separately and just reports a mission event.
 */
#include "hazards/Missile.h"

#include "hazards/ExplodeOnHit.h"
#include "helicopter/PlayerLogic.h"
#include "missions/MissionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void Missile::Reflect(Fields& fields) {
    fields.Field("centerOfMass", centerOfMass);
    fields.Field("speed", speed, Range::NON_NEGATIVE);
    fields.Field("lifetime", lifetime, Range::SECONDS);
}

void Missile::Start() {
    body = GetComponent<Rigidbody2D>();
    explodeOnHit = GetComponent<ExplodeOnHit>();
    if (Rigidbody2D* rb = body.Get()) rb->SetCenterOfMass(centerOfMass);
}

void Missile::FixedUpdate() {
    stateTime += Time::FixedDeltaTime();
    // The local right as drawn, so a missile turned about its up axis flies the other way.
    Vector2 right = transform().TransformVector({1.f, 0.f}).Normalized();
    // The speed is used as a force, so the missile keeps accelerating. Unturned and at the default
    // it is pushed by (-20, 0), towards its nose.
    if (Rigidbody2D* rb = body.Get()) rb->AddForce(right * -speed);
    // The flag lets this through once; otherwise each later step would start another explosion
    // sequence.
    if (stateTime > lifetime && !burntOut) {
        burntOut = true;
        if (ExplodeOnHit* bomb = explodeOnHit.Get()) StartSequence(bomb->Explode(0.f));
    }
}

void Missile::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject().Layer() != Layers::NameToLayer(Constants::LAYER_PLAYER)) return;
    PlayerLogic* helicopter = SceneManager::FindObjectOfType<PlayerLogic>();
    // Whether the helicopter survived is judged at the moment of contact.
    if (helicopter && !helicopter->IsDead())
        MissionManager::Event(MissionEvent(MissionEventType::SURVIVE_MISSILE_HIT));
}

}  // namespace rotavo
