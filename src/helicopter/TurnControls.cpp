#include "helicopter/TurnControls.h"

#include "helicopter/PlayerLogic.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace rotavo {

using namespace platform;

void TurnControls::OnStart() {
    playerLogic = gameObject().GetComponentInParent<PlayerLogic>();
    if (PlayerLogic* helicopter = playerLogic.Get(); helicopter && helicopter->RigidBody())
        helicopter->RigidBody()->SetGravityScale(GRAVITY_SCALE);
    baseForce = HelicopterMass() * Physics2D::Gravity().Length();
}

bool TurnControls::ReadControls() {
    PlayerLogic* helicopter = playerLogic.Get();
    Camera* camera = Camera::Main();
    Vector2 screen;
    if (Input::GetMouseButton(0)) {
        screen = Input::MousePosition();
    } else if (Input::TouchCount() > 0) {
        screen = Input::GetTouch(0).position;
    } else {
        move = NONE;
        return false;
    }
    if (!helicopter || !camera) return false;
    float x = camera->ScreenToWorldPoint(screen).x;
    float px = helicopter->transform().Position().x;
    if (x < px)
        move = LEFT;
    else if (x > px)
        move = RIGHT;
    return true;
}

void TurnControls::MovePlayer() {
    PlayerLogic* helicopter = playerLogic.Get();
    Rigidbody2D* body = helicopter ? helicopter->RigidBody() : nullptr;
    if (!body) return;
    float thrust = IDLE_THRUST;
    if (move == RIGHT) {
        body->AddTorque(-TORQUE);
        thrust = FULL_THRUST;
    } else if (move == LEFT) {
        body->AddTorque(TORQUE);
        thrust = FULL_THRUST;
    }
    body->AddForce(helicopter->transform().Up() * (baseForce * thrust));
}

}  // namespace rotavo
