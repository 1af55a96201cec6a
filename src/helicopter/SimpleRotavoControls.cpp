/*
 * Turns the on-screen stick, touch, mouse, keys and gamepad into one steering direction, and that
 * into force on the helicopter's body. The start-up step must run first, as it finds the
 * helicopter and derives the hover force and steering strength from its mass and gravity. Reading
 * input then sets the direction and reports whether something steers, while the force applied
 * depends on the helicopter's state.
 */
#include "helicopter/SimpleRotavoControls.h"

#include "helicopter/PlayerLogic.h"
#include "helicopter/RotavoUpgrades.h"
#include "helicopter/VirtualJoystick.h"
#include "level/tutorial/TutorialScene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "progress/Rotavo.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

void SimpleRotavoControls::Reflect(Fields& fields) {
    fields.Field("enginerPowerRatio", enginerPowerRatio, Range::NON_NEGATIVE);
    fields.Field("baseEnginePower", baseEnginePower, Range::NON_NEGATIVE);
    fields.Field("actionZone", actionZone, Range::RATIO);
}

void SimpleRotavoControls::OnStart() {
    virtualJoystick = SceneManager::FindObjectOfType<VirtualJoystick>(Inactive::Include);
    tutorial = TutorialScene::Find();
    tutorialMode = tutorial.Get() != nullptr;
    playerLogic = gameObject().GetComponentInParent<PlayerLogic>();
    // The hover force below equals the full weight, so it balances only at a gravity scale of 1.
    if (PlayerLogic* helicopter = playerLogic.Get(); helicopter && helicopter->RigidBody())
        helicopter->RigidBody()->SetGravityScale(1.f);
    float mass = HelicopterMass();
    Vector2 gravity = Physics2D::Gravity();
    hoverForce = -gravity * mass;
    // Both terms contain the mass, so heavy and light helicopters accelerate alike; each engine
    // level adds enginerPowerRatio to the acceleration.
    moveForceMagnitude =
        mass * gravity.Length() * BASE_STEERING_RATIO +
        enginerPowerRatio * mass * static_cast<float>(baseEnginePower + EngineUpgradeLevel());
}

int SimpleRotavoControls::EngineUpgradeLevel() const {
    PlayerLogic* helicopter = playerLogic.Get();
    const Rotavo* model =
        helicopter ? RotavoUpgrades::SelectedModelOf(helicopter->gameObject()) : nullptr;
    return model ? model->Power : 0;
}

// On a controller platform this overwrites moveDirection even when it returns false, so released
// keys leave it zero.
bool SimpleRotavoControls::ReadAxes() {
    if (!PlatformUtil::IsControllerPlatform()) return false;
    h = Input::GetAxis("Horizontal");
    v = Input::GetAxis("Vertical");
    // Keys giving (1, 1) become about (0.71, 0.71), while a half-tilted (0.5, 0) stays as it is
    // and steers with half the force.
    moveDirection = {h, v};
    // A diagonal on the keys flies no faster than a straight line.
    if (moveDirection.SqrLength() > 1.f) moveDirection = moveDirection.Normalized();
    return PlatformUtil::IsDesktopPlatform() && (h != 0.f || v != 0.f);
}

// The keys and the pad's A switch the tool like a tap on the helicopter.
void SimpleRotavoControls::SwitchToolOnKeys() {
    if (Input::GetKeyDown(KeyCode::SPACE) || Input::GetKeyDown(KeyCode::V) ||
        Input::GetGamepadButtonDown(GamepadButton::A))
        isActionActive = !isActionActive;
}

bool SimpleRotavoControls::ReadKeysAndPad() {
    SwitchToolOnKeys();
    return ReadAxes();
}

bool SimpleRotavoControls::StickSteers() const {
    return virtualJoystick.Get() && VirtualJoystick::IsEnabled();
}

bool SimpleRotavoControls::TapOnHelicopter(Vector2 screen) {
    PlayerLogic* helicopter = playerLogic.Get();
    Camera* camera = Camera::Main();
    if (!helicopter || !camera) return false;
    // Both points are compared as fractions of the screen, so actionZone scales with the
    // resolution and reaches further along the longer side.
    Vector2 screenFraction = camera->ScreenToViewportPoint(screen).XY();
    Vector2 helicopterFraction =
        camera->WorldToViewportPoint(helicopter->transform().Position()).XY();
    if (Vector2::Distance(helicopterFraction, screenFraction) >= actionZone) return false;
    bool tapped = Input::GetMouseButtonDown(0) ||
                  (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::BEGAN);
    // Toggles only on the frame the press begins; a finger resting in the zone still returns true,
    // so it neither steers nor toggles again.
    if (tapped) isActionActive = !isActionActive;
    return true;
}

bool SimpleRotavoControls::ReadControls() {
    // The tutorial lets a finger steer only from its touch zones; the keys and a controller,
    // which no zone can hold, still fly.
    if (TutorialScene* lesson = tutorial.Get(); tutorialMode && lesson && !lesson->validInput)
        return ReadKeysAndPad();
    // The fallbacks below call ReadAxes, not ReadKeysAndPad, because a second toggle in the same
    // call would cancel the key press.
    SwitchToolOnKeys();
    if (StickSteers()) {
        // Centred, the stick leaves the steering to the keys and a controller, and else holds
        // the helicopter hovering.
        const Vector3& stick = virtualJoystick.Get()->direction;
        // ReadAxes runs only when the stick is centred. If it returns true, its direction stands;
        // otherwise the stick's zero replaces it.
        if (stick.x != 0.f || stick.y != 0.f || !ReadAxes()) moveDirection = {stick.x, stick.y};
        return true;
    }
    PlayerLogic* helicopter = playerLogic.Get();
    Camera* camera = Camera::Main();
    if (!helicopter || !camera) return false;

    bool pointerHeld = Input::GetMouseButton(0);
    int touches = Input::TouchCount();
    if (!pointerHeld && touches == 0) return ReadAxes();

    Vector2 screen = pointerHeld ? Input::MousePosition() : Input::GetTouch(0).position;
    if (TapOnHelicopter(screen)) return false;  // a finger on the helicopter does not steer

    Vector3 position = helicopter->transform().Position();
    Vector2 target = camera->ScreenToWorldPoint(screen).XY();
    // A second finger, or the right button while the pointer is held, steers straight up from the
    // upper half of the screen and straight down from the lower half.
    if (Input::GetMouseButton(1) || touches == 2) {
        float up = camera->ScreenToViewportPoint(screen).y > 0.5f ? 1.f : -1.f;
        target = position.XY() + Vector2(0.f, up);
    }
    // Only the direction counts, not the distance: a target 3 right and 4 up gives (0.6, 0.8), at
    // full force.
    moveDirection = (target - position.XY()).Normalized();
    return true;
}

void SimpleRotavoControls::MovePlayer() {
    PlayerLogic* helicopter = playerLogic.Get();
    Rigidbody2D* body = helicopter ? helicopter->RigidBody() : nullptr;
    if (!body) return;
    switch (helicopter->state) {
        case PlayerLogic::PlayerState::MOVING:
            // With a zero direction only the hover force remains, which cancels the weight.
            body->AddForce(hoverForce + moveDirection * moveForceMagnitude);
            break;
        case PlayerLogic::PlayerState::STALLING:
            break;  // no lift: the helicopter falls
        default:
            // moveDirection is ignored here, so a direction left from earlier input does not push
            // a helicopter that is not moving.
            body->AddForce(hoverForce);
            break;
    }
}

}  // namespace rotavo
