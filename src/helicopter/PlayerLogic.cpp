#include "helicopter/PlayerLogic.h"

#include <cmath>
#include <limits>

#include "helicopter/AltitudeWarning.h"
#include "helicopter/ControlScheme.h"
#include "level/FollowPlayer.h"
#include "level/LevelConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "progress/Constants.h"
#include "services/Utils.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void PlayerLogic::Reflect(Fields& fields) {
    fields.Field("stationary", stationary);
    fields.Field("oilSplashEffect", oilSplashEffect);
}

void PlayerLogic::Awake() {
    rigidBody = GetComponent<Rigidbody2D>();
    state = PlayerState::SPAWNED;
    stateTime = 0.f;
    if (Transform* body = transform().Find(BODY_NAME)) {
        rotavoBody = &body->gameObject();
        bodyScale = body->LocalScale().x;
        bodyRenderer = body->gameObject().GetComponent<SpriteRenderer>();
    }
    AudioSource& oneShots = gameObject().AddComponent<AudioSource>();
    oneShots.playOnAwake = false;
    oneShots.volume = ONE_SHOT_VOLUME;
    oneShots.output.SetPath(std::string(Utils::MIXER) + "/" + Utils::MIXER_GROUP);
    audioSource = &oneShots;
}

void PlayerLogic::Start() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
    if (LevelConfig* level = levelConfig.Get()) {
        chopperMinY = level->chopperMinY;
    } else {
        Logger::Warning("Unable to find LevelConfig");
        chopperMinY = DEFAULT_CHOPPER_MIN_Y;
    }
    altitudeWarning = SceneManager::FindObjectOfType<AltitudeWarning>();
    if (FollowPlayer* camera = SceneManager::FindObjectOfType<FollowPlayer>()) camera->UpdatePlayer(this);
    for (AudioSource* source : gameObject().GetComponents<AudioSource>()) {
        if (source == audioSource.Get()) continue;
        helicopterSound = source;
        break;
    }
    for (ControlScheme* scheme : gameObject().GetComponents<ControlScheme>()) {
        if (!scheme->Enabled()) continue;
        controls = scheme;
        scheme->OnStart();
        break;
    }
    UpdateHumanTargets();
}

void PlayerLogic::Update() {
    if (stationary) return;
    stateTime += Time::DeltaTime();
    damageTimer += Time::DeltaTime();
    if (SpriteRenderer* renderer = bodyRenderer.Get())
        renderer->GetMaterial().SetFloat(Material::FLASH_AMOUNT, flashAmount);
    LevelConfig* level = levelConfig.Get();
    if ((level && level->levelState == LevelConfig::LevelState::STARTING_UP) ||
        state == PlayerState::DEAD)
        return;

    Facing();

    ControlScheme* scheme = controls.Get();
    if (Camera::Main() && scheme && scheme->ReadControls()) {
        if (state != PlayerState::STALLING) Moving();
    } else if (state == PlayerState::IDLE || state == PlayerState::MOVING) {
        Idle();
    }

    DetectSomersault();

    if (state == PlayerState::STALLING && stateTime > stallAmount) Idle();
}

void PlayerLogic::FixedUpdate() {
    if (state == PlayerState::DEAD) return;
    float y = transform().Position().y;
    if (AltitudeWarning* warning = altitudeWarning.Get()) {
        if (state == PlayerState::STALLING)
            warning->StallingAlert();
        else if (y > chopperMaxY - 1.f)
            warning->AltitudeAlert();
        else
            warning->DisableAlert();
    }
    // Renewed every step above the ceiling, so the stall ends a second after sinking below it.
    if (y > chopperMaxY) Stalling();
    if (ControlScheme* scheme = controls.Get()) scheme->MovePlayer();
}

void PlayerLogic::SetStationary(bool value) {
    stationary = value;
}

bool PlayerLogic::IsDead() const {
    return state == PlayerState::DEAD;
}

void PlayerLogic::Stalling() {
    // A wreck stays dead, whatever hits it on the way down.
    if (!rotavoBody || state == PlayerState::DEAD) return;
    state = PlayerState::STALLING;
    stateTime = 0.f;
    TweenEnginePitch(ENGINE_PITCH_STALLING);
}

void PlayerLogic::Stalling(float /*amount*/) {
    Stalling();
}

void PlayerLogic::UpdateHumanTargets() {
    humans.clear();
    for (GameObject* person : SceneManager::FindAllWithTag(Constants::TAG_PEOPLE))
        humans.emplace_back(person);
}

void PlayerLogic::OnParticleCollision(GameObject& emitter) {
    Log::Debug("OnParticleCollision");
    if (state == PlayerState::DEAD) return;
    if (const Template* splash = oilSplashEffect.Get()) {
        Vector3 at = emitter.transform().Position() - Vector3(0.f, OIL_SPLASH_DROP, 0.f);
        Templates::Instantiate(*splash, at, 0.f);
    }
    Stalling();
}

void PlayerLogic::Idle() {
    stateTime = 0.f;
    state = PlayerState::IDLE;
    // Only once the climb tween has arrived: an engine that never revved up keeps its pitch.
    if (AudioSource* sound = helicopterSound.Get(); sound && sound->pitch == ENGINE_PITCH_MOVING)
        TweenEnginePitch(ENGINE_PITCH_IDLE);
}

void PlayerLogic::Moving() {
    state = PlayerState::MOVING;
    AudioSource* sound = helicopterSound.Get();
    if (!sound) return;
    if (sound->IsPlaying())
        TweenEnginePitch(ENGINE_PITCH_MOVING);
    else
        sound->Play();
}

void PlayerLogic::TweenEnginePitch(float pitch) {
    AudioSource* sound = helicopterSound.Get();
    if (!sound) return;
    // The newest pitch tween decides the pitch; an older one would only be overwritten.
    pitchTween.Kill();
    pitchTween =
        Tweens::To([sound] { return sound->pitch; }, [sound](float value) { sound->pitch = value; },
                   pitch, ENGINE_PITCH_SECONDS)
            .SetTarget(sound->gameObject());
}

GameObject* PlayerLogic::FacingTarget() {
    if (humans.empty() || carrying) {
        if (!raft) raft = SceneManager::FindWithTag(RAFT_TAG);
        return raft ? raft.Get() : &gameObject();
    }
    GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    Vector3 position = transform().Position();
    for (const Ref<GameObject>& entry : humans) {
        GameObject* person = entry.Get();
        if (!person) {
            // Someone left the scene: list everyone anew and go with the nearest so far.
            UpdateHumanTargets();
            break;
        }
        float distance = Vector3::Distance(person->transform().Position(), position);
        if (distance < best) {
            best = distance;
            nearest = person;
        }
    }
    return nearest;
}

void PlayerLogic::Facing() {
    GameObject* body = rotavoBody.Get();
    if (!body) return;
    GameObject* target = FacingTarget();
    if (!target) return;
    float tx = target->transform().Position().x;
    float px = transform().Position().x;
    Vector3 scale = body->transform().LocalScale();
    if (tx < px - FACING_DEAD_ZONE && !isFlipped) {
        body->transform().SetLocalScale({-bodyScale, scale.y, scale.z});
        isFlipped = true;
    } else if (tx > px + FACING_DEAD_ZONE && isFlipped) {
        body->transform().SetLocalScale({bodyScale, scale.y, scale.z});
        isFlipped = false;
    }
}

void PlayerLogic::DetectSomersault() {
    float z = std::fmod(transform().Rotation(), 360.f);
    if (z < 0.f) z += 360.f;
    bool started = doingSomeraultForward || doingSomersaultBackward;
    bool completed = false;
    if (z > 80.f && z < 90.f && !started) {
        doingSomeraultForward = true;
        doingSomersaultBackward = false;
    } else if (z < 80.f && doingSomeraultForward) {
        doingSomeraultForward = false;
    } else if (z > 355.f && doingSomeraultForward) {
        completed = true;
    } else if (z > 260.f && z < 270.f && !started) {
        doingSomersaultBackward = true;
        doingSomeraultForward = false;
    } else if (z > 270.f && doingSomersaultBackward) {
        doingSomersaultBackward = false;
    } else if (z < 5.f && doingSomersaultBackward) {
        completed = true;
    }
    if (!completed) return;
    doingSomeraultForward = false;
    doingSomersaultBackward = false;
    Log::Debug("Somersault done");
}

}  // namespace rotavo
