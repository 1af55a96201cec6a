/*
 * Chooses at each read who steers, in the order on-screen stick, pointer, axes, and keeps the
 * answer in defaultFlies, by which MovePlayer either passes the step to the default scheme or
 * applies its own torque and thrust. OnStart has to run first, since it finds both components and
 * sets baseForce from the helicopter's mass and full gravity.
 */
#include "helicopter/TurnControls.h"

#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace rotavo {

using namespace platform;

void TurnControls::OnStart() {
    playerLogic = gameObject().GetComponentInParent<PlayerLogic>();
    keysAndPad = gameObject().GetComponent<SimpleRotavoControls>();
    if (SimpleRotavoControls* fallback = keysAndPad.Get()) fallback->OnStart();
    baseForce = HelicopterMass() * Physics2D::Gravity().Length();
    HandOver(keysAndPad.Get() != nullptr);
}

// The flag and the gravity scale change together here, because each scheme's forces fit only its
// own gravity. Repeating a call with the same value changes nothing.
void TurnControls::HandOver(bool toDefault) {
    defaultFlies = toDefault;
    PlayerLogic* helicopter = playerLogic.Get();
    // The default scheme's hover is made for full gravity.
    if (Rigidbody2D* body = helicopter ? helicopter->RigidBody() : nullptr)
        body->SetGravityScale(toDefault ? 1.f : GRAVITY_SCALE);
}

bool TurnControls::ReadControls() {
    SimpleRotavoControls* fallback = keysAndPad.Get();
    if (fallback && fallback->StickSteers()) {
        HandOver(true);
        return fallback->ReadControls();
    }
    // Read before the pointer is looked at, so the tool switch still answers to keys while a
    // finger steers.
    bool axesSteer = fallback && fallback->ReadKeysAndPad();
    Vector2 screen;
    if (Input::GetMouseButton(0)) {
        screen = Input::MousePosition();
    } else if (Input::TouchCount() > 0) {
        screen = Input::GetTouch(0).position;
    } else {
        move = NONE;
        // Let go, the helicopter stays with the scheme that steered it last.
        if (axesSteer) HandOver(true);
        return axesSteer;
    }
    if (fallback && fallback->TapOnHelicopter(screen)) {
        move = NONE;
        return false;
    }
    PlayerLogic* helicopter = playerLogic.Get();
    Camera* camera = Camera::Main();
    if (!helicopter || !camera) return false;
    HandOver(false);
    float x = camera->ScreenToWorldPoint(screen).x;
    float px = helicopter->transform().Position().x;
    // When both are equal neither branch runs, and the previous move stays.
    if (x < px)
        move = LEFT;
    else if (x > px)
        move = RIGHT;
    return true;
}

void TurnControls::MovePlayer() {
    if (SimpleRotavoControls* fallback = keysAndPad.Get(); fallback && defaultFlies) {
        fallback->MovePlayer();
        return;
    }
    PlayerLogic* helicopter = playerLogic.Get();
    Rigidbody2D* body = helicopter ? helicopter->RigidBody() : nullptr;
    // A stalled engine gives no thrust here either, or the ceiling would not hold.
    if (!body || helicopter->state == PlayerLogic::PlayerState::STALLING) return;
    // Against a gravity scale of 0.75, idle thrust of 0.5 leaves a pull of 0.25 baseForce
    // downwards on an upright body of that weight, and full thrust of 2 lifts it with 1.25.
    float thrust = IDLE_THRUST;
    float torque = body->Inertia() * TURN_ACCELERATION;
    if (move == RIGHT) {
        body->AddTorque(-torque);
        thrust = FULL_THRUST;
    } else if (move == LEFT) {
        body->AddTorque(torque);
        thrust = FULL_THRUST;
    }
    body->AddForce(helicopter->transform().Up() * (baseForce * thrust));
}

}  // namespace rotavo
