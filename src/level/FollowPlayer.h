#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenSequence.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

class PlayerLogic;

// The level camera. It opens a generated stage with an intro drive over the people's spots to
// the spawn point, then follows the helicopter sideways at a fixed height with a little lead in
// the direction of flight, and carries the screen shake.
class FollowPlayer : public platform::Component {
public:
    static constexpr float MARKER_MOVE_SECONDS = 2.f;
    static constexpr float MARKER_DELAY_SECONDS = 0.5f;
    static constexpr float SPAWN_MOVE_SECONDS = 2.f;
    static constexpr float SPAWN_DELAY_SECONDS = 2.f;
    // Skipping the drive, and moving to a helicopter after a continue.
    static constexpr float JUMP_SECONDS = 0.5f;

    platform::Ref<PlayerLogic> player;
    float maxVelocityOffset = 0.5f;  // seconds of the helicopter's velocity the camera leads by
    float smoothDampTime = 0.2f;
    platform::Vector3 _smoothDampVelocity;
    float yPosition = 0.f;  // the camera's height while following
    platform::Ref<platform::Rigidbody2D> playerRb;
    platform::Vector3 offset{0.f, 0.f, -10.f};
    float shakeAmount = 0.f;
    platform::TweenSequence sequence;

    void Reflect(platform::Fields& fields) override;
    void Update() override;
    void FixedUpdate() override;

    // The level run and its stand-ins in tests reach the camera through these three.
    virtual void InitCamera();
    virtual bool CameraDriveActive() const { return cameraDriveActive; }
    virtual void OnContinue(PlayerLogic* newPlayer);

    void UpdatePlayer(PlayerLogic* rotavo);
    // One shake offset, now.
    void DoScreenShake(float intensity);
    // Shakes with `amount` on every physics step for `duration` seconds of scaled time.
    void ScreenShake(float amount, float duration);
    void Complete();

    // Where the follow aims: the helicopter's x led by its velocity, at the fixed height.
    platform::Vector3 FollowTarget() const;

private:
    static bool SkipPressed();
    void FindPlayer();
    bool PlayerAlive() const;
    platform::Vector3 AbovePoint(platform::Vector3 point) const;
    platform::Sequence StopShakeAfter(float duration);

    bool cameraDriveActive = false;
    bool skipped = false;
};

}  // namespace rotavo
