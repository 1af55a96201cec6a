/*
 * Moves the camera in two ways: tweens play the intro drive and the jumps, and FixedUpdate does
 * the smoothed follow. InitCamera queues the drive and sets `cameraDriveActive`, which Complete
 * clears at the end of the drive or of the jump that skips it. Update looks for a helicopter while
 * there is none and polls for the skip. The follow keeps its speed in `_smoothDampVelocity`
 * between steps, and the shake is added on top of its result.
 */
#include "level/FollowPlayer.h"

#include <algorithm>

#include "helicopter/PlayerLogic.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

namespace {

// Critically damped spring towards the target (the approximation of Game Programming Gems 4,
// 8.1): fast to start, no overshoot, stable at any step length.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    // The floor keeps the division below from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // This approximates exp(-x) without calling it. A smooth time of 0.2 gives an omega of 10, so
    // a step of 0.02 seconds has x = 0.2 and a decay of about 0.819.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 result = target + (change + temp) * decay;
    // Never past the target: stop on it instead.
    Vector3 toTarget = target - current;
    Vector3 past = result - target;
    // A positive dot product means the result lies beyond the target. Going from 0 to 10 and
    // reaching 10.5 gives 10 * 0.5 = 5, so the result becomes 10 and the velocity is cleared.
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.f) {
        result = target;
        velocity = {};
    }
    return result;
}

}  // namespace

void FollowPlayer::Reflect(Fields& fields) {
    fields.Field("maxVelocityOffset", maxVelocityOffset, Range::SECONDS);
    fields.Field("smoothDampTime", smoothDampTime, Range::SECONDS);
    fields.Field("yPosition", yPosition, Range::WORLD);
    fields.Field("offset", offset, Range::WORLD);
    fields.Field("shakeAmount", shakeAmount, Range::NON_NEGATIVE);
    fields.Property("CameraDriveActive", [this] { return CameraDriveActive(); });
}

void FollowPlayer::InitCamera() {
    sequence = Tweens::NewSequence();
    // The sequence ends with the camera, so its completion never reaches a destroyed one.
    sequence.SetTarget(gameObject());
    std::vector<GameObject*> markers = SceneManager::FindAllWithTag(Platform::HUMAN_SPAWN_TAG);
    if (!markers.empty()) {
        // The camera is placed on the first marker at once; the loop queues moves for the others.
        transform().SetPosition(markers.front()->transform().Position() + offset);
        for (size_t i = 1; i < markers.size(); ++i) {
            Vector3 to = markers[i]->transform().Position() + offset;
            sequence.Append(Tweens::Move(transform(), to, MARKER_MOVE_SECONDS)
                                .SetEase(Ease::Linear)
                                .SetDelay(MARKER_DELAY_SECONDS));
        }
    }
    if (PlayerSpawn* spawn = SceneManager::FindObjectOfType<PlayerSpawn>()) {
        Ref<FollowPlayer> self(this);
        // This leg is appended last, so its completion marks the end of the whole drive.
        sequence.Append(
            Tweens::Move(transform(), AbovePoint(spawn->transform().Position()), SPAWN_MOVE_SECONDS)
                .SetEase(Ease::Linear)
                .SetDelay(SPAWN_DELAY_SECONDS)
                .OnComplete([self] {
                    if (FollowPlayer* camera = self.Get()) camera->Complete();
                }));
        cameraDriveActive = true;
    } else {
        // Without a spawn point the drive has nowhere to end; the run starts at once.
        Logger::Warning("No PlayerSpawn in scene \"" + gameObject().scene().Name() +
                        "\": the camera skips its intro drive");
        // Marker moves may already be queued; left alive they would drag the camera about during
        // the run.
        sequence.Kill();
    }
}

void FollowPlayer::Update() {
    if (!player) FindPlayer();
    // Polled per frame rather than per physics step: a frame without a step would miss the click.
    if (!cameraDriveActive || skipped || !PlayerAlive()) return;
    if (!SkipPressed()) return;
    // `cameraDriveActive` stays true until the jump lands, so this flag is what prevents a second
    // jump in the meantime.
    skipped = true;
    // The drive must stop before the jump starts, or both would write the camera's position.
    sequence.Kill();
    Ref<FollowPlayer> self(this);
    Tweens::Move(transform(), player->transform().Position() + offset, JUMP_SECONDS)
        .OnComplete([self] {
            if (FollowPlayer* camera = self.Get()) camera->Complete();
        });
}

bool FollowPlayer::SkipPressed() {
    if (Input::TouchCount() > 0 || Input::GetMouseButtonDown(0)) return true;
    // Keyboard and controller players skip with the button that confirms, or by steering.
    return Input::GetButtonDown("Submit") || Input::GetAxis("Horizontal") != 0.f ||
           Input::GetAxis("Vertical") != 0.f;
}

void FollowPlayer::FindPlayer() {
    // The helicopter hands itself over when it starts; until it has, the tagged one is taken.
    if (GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER))
        if (auto* logic = helicopter->GetComponent<PlayerLogic>()) UpdatePlayer(logic);
}

void FollowPlayer::FixedUpdate() {
    // While the helicopter is in its SPAWNED state the follow leaves the position to the tweens. A
    // dead helicopter is not followed either.
    if (PlayerAlive() && player->state != PlayerLogic::PlayerState::SPAWNED) {
        transform().SetPosition(SmoothDamp(transform().Position(), FollowTarget(),
                                           _smoothDampVelocity, smoothDampTime, Time::DeltaTime()));
    }
    // The shake comes after the follow has written the position. The next follow step starts from
    // the shaken place and pulls the camera back towards its target.
    DoScreenShake(shakeAmount);
}

Vector3 FollowPlayer::FollowTarget() const {
    PlayerLogic* followed = player.Get();
    if (!followed) return transform().Position();
    Vector3 target = AbovePoint(followed->transform().Position());
    // With a lead of 0.5 seconds, a helicopter flying at 8 units a second puts the target 4 units
    // ahead of it, and one flying left puts it behind by the same rule.
    if (Rigidbody2D* body = playerRb.Get()) target.x += body->Velocity().x * maxVelocityOffset;
    return target;
}

void FollowPlayer::OnContinue(PlayerLogic* newPlayer) {
    // A null helicopter still clears both references, so the follow stops; only the move is left
    // out.
    UpdatePlayer(newPlayer);
    if (!newPlayer) return;
    Tweens::Move(transform(), AbovePoint(newPlayer->transform().Position()), JUMP_SECONDS);
}

void FollowPlayer::UpdatePlayer(PlayerLogic* rotavo) {
    player = rotavo;
    playerRb = rotavo ? rotavo->RigidBody() : nullptr;
}

void FollowPlayer::DoScreenShake(float intensity) {
    if (intensity <= 0.f) return;
    float v = Random::Shared().Value();
    int k = Random::Shared().RangeExclusive(0, 100);
    // Maps the draw from 0 to 1 onto minus to plus the intensity: 0.75 at intensity 2 gives 1. The
    // same amount goes to x and y, so the camera shakes along a diagonal.
    float d = 2.f * v * intensity - intensity;
    if (k >= 50) d = -d;
    transform().Translate({d, d, 0.f});
}

void FollowPlayer::ScreenShake(float amount, float duration) {
    shakeAmount = amount;
    StartSequence(StopShakeAfter(duration));
}

Sequence FollowPlayer::StopShakeAfter(float duration) {
    // The function is suspended here while FixedUpdate goes on shaking with the amount ScreenShake
    // has set.
    co_await WaitForSeconds{duration};
    shakeAmount = 0.f;
}

void FollowPlayer::Complete() {
    cameraDriveActive = false;
}

bool FollowPlayer::PlayerAlive() const {
    const PlayerLogic* followed = player.Get();
    return followed && !followed->IsDead();
}

Vector3 FollowPlayer::AbovePoint(Vector3 point) const {
    // The point's own height is ignored, so the camera does not rise and sink with the helicopter.
    return {point.x + offset.x, yPosition, point.z + offset.z};
}

}  // namespace rotavo
