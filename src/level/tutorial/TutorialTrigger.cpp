/*
 * Reacts to a player-layer collider entering the zone: it may first start a short glide of the
 * helicopter to the zone's position, then hides one list of objects and shows another. The glide
 * is a tween that goes on after the callback returns, so the hints switch without waiting for it.
 */
#include "level/tutorial/TutorialTrigger.h"

#include "helicopter/PlayerLogic.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

namespace rotavo {

using namespace platform;

namespace {

constexpr const char* PLAYER_LAYER = "Player";

}  // namespace

void TutorialTrigger::Reflect(Fields& fields) {
    fields.Field("enabledObjects", enabledObjects);
    fields.Field("disabledObjects", disabledObjects);
    fields.Field("snapToPosition", snapToPosition);
}

void TutorialTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().Layer() != Layers::NameToLayer(PLAYER_LAYER)) return;
    if (snapToPosition) SnapHelicopter();
    // Hiding goes first, so an object named in both lists ends up shown.
    for (const Ref<GameObject>& hidden : disabledObjects)
        if (GameObject* object = hidden.Get()) object->SetActive(false);
    for (const Ref<GameObject>& shown : enabledObjects)
        if (GameObject* object = shown.Get()) object->SetActive(true);
}

void TutorialTrigger::SnapHelicopter() {
    auto* helicopter = SceneManager::FindObjectOfType<PlayerLogic>();
    Rigidbody2D* body = helicopter ? helicopter->RigidBody() : nullptr;
    if (!body) return;
    body->SetVelocity({0.f, 0.f});
    // The tween's callbacks run after this function has returned, so they keep a Ref and look the
    // body up each time; a body destroyed mid-glide is skipped.
    Ref<Rigidbody2D> held = body;
    Tweens::To([held] { return held.Get() ? held.Get()->Position() : Vector2{}; },
               [held](Vector2 position) {
                   if (Rigidbody2D* moved = held.Get()) {
                       moved->SetPosition(position);
                       // Cleared at each step too, so speed picked up during the glide does not
                       // pull against it.
                       moved->SetVelocity({0.f, 0.f});
                   }
               },
               transform().Position().XY(), SNAP_SECONDS)
        .SetTarget(helicopter->gameObject());
}

}  // namespace rotavo
