/*
 * Runs the helicopter from spawn to wreck. Awake gathers its own parts, and Start looks up the
 * scene's objects, builds the ladder and starts the control scheme. After that, Update reads the
 * controls and moves between the spawned, idle, moving and stalling states, while FixedUpdate
 * checks the height limits and applies the forces. Collisions lead through TakeDamage to Die, and
 * deep water leads there through a delay. The state and stateTime are shared by all these paths,
 * and DEAD is final: Update, FixedUpdate, Stalling and Die turn back once it is set.
 */
#include "helicopter/PlayerLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/Talker.h"
#include "helicopter/AltitudeWarning.h"
#include "helicopter/ArmorIndicator.h"
#include "helicopter/ControlScheme.h"
#include "helicopter/HangingLadder.h"
#include "helicopter/RotavoUpgrades.h"
#include "helicopter/SparkEffect.h"
#include "helicopter/WinchHook.h"
#include "level/FollowPlayer.h"
#include "level/LevelConfig.h"
#include "level/MusicPlayer.h"
#include "level/tutorial/TutorialScene.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/StatsUtil.h"
#include "rescue/Human.h"
#include "services/Utils.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void PlayerLogic::Reflect(Fields& fields) {
    fields.Field("stationary", stationary);
    fields.Field("health", health, Range::NON_NEGATIVE);
    fields.Field("chopperDamageVelocity", chopperDamageVelocity, Range::NON_NEGATIVE);
    fields.Field("visualDamageVelocity", visualDamageVelocity);
    fields.Field("damageImmunityTime", damageImmunityTime, Range::SECONDS);
    fields.Field("hitClips", hitClips);
    fields.Field("sparksParticleSystem", sparksParticleSystem);
    fields.Field("explosionEffect", explosionEffect);
    fields.Field("ladderRung", ladderRung);
    fields.Field("oilSplashEffect", oilSplashEffect);
    fields.Field("rankUpEffect", rankUpEffect);
    // Offered with a getter only, because SetUpHealth derives the value from health.
    fields.Property("maxHealth", [this] { return maxHealth; });
}

void PlayerLogic::Awake() {
    rigidBody = GetComponent<Rigidbody2D>();
    state = PlayerState::SPAWNED;
    stateTime = 0.f;
    if (Transform* body = transform().Find(BODY_NAME)) {
        rotavoBody = &body->gameObject();
        // Facing mirrors the body by giving this width a sign, so the scale set in content is
        // kept.
        bodyScale = body->LocalScale().x;
        bodyRenderer = body->gameObject().GetComponent<SpriteRenderer>();
    }
    for (Animator* animator : gameObject().GetComponentsInChildren<Animator>())
        allAnimators.emplace_back(animator);
    // Added in code and remembered, so that Start can tell it apart from the engine sound on the
    // same object.
    AudioSource& oneShots = gameObject().AddComponent<AudioSource>();
    oneShots.playOnAwake = false;
    oneShots.volume = ONE_SHOT_VOLUME;
    oneShots.output.SetPath(std::string(Utils::MIXER) + "/" + Utils::MIXER_GROUP);
    audioSource = &oneShots;
    winchHook = gameObject().GetComponentInChildren<WinchHook>();
}

// The order matters in several places: the armor indicator must be found before SetUpHealth
// reports to it, and the ladder must hang before LetOwnPartsThrough and the control scheme's
// OnStart, which may both need its bodies.
void PlayerLogic::Start() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
    if (LevelConfig* level = levelConfig.Get()) {
        chopperMinY = level->chopperMinY;
    } else {
        // A preview on a showcase pad has no level around it, and needs none.
        if (!stationary) Logger::Warning("Unable to find LevelConfig");
        chopperMinY = DEFAULT_CHOPPER_MIN_Y;
    }
    missionManager = SceneManager::FindObjectOfType<MissionManager>();
    altitudeWarning = SceneManager::FindObjectOfType<AltitudeWarning>();
    armorIndicator = SceneManager::FindObjectOfType<ArmorIndicator>();
    for (AudioSource* source : gameObject().GetComponents<AudioSource>()) {
        // The first source that is not the one-shot player is taken as the engine.
        if (source == audioSource.Get()) continue;
        helicopterSound = source;
        break;
    }
    for (ParticleEmitter* emitter : gameObject().GetComponentsInChildren<ParticleEmitter>())
        smokeParticleSystems.emplace_back(emitter);
    if (FollowPlayer* camera = SceneManager::FindObjectOfType<FollowPlayer>())
        camera->UpdatePlayer(this);
    // Remembers the rank at the start, so ShowRankUp celebrates only ranks gained during this
    // flight.
    currentRank = GlobalPlayerState::Instance().GetCurrentRank();
    // The rungs are children with bodies of their own: hung later, they would collide with the
    // helicopter and be left out of a mass summed in OnStart.
    BuildLadder();
    LetOwnPartsThrough();
    for (ControlScheme* scheme : gameObject().GetComponents<ControlScheme>()) {
        if (!scheme->Enabled()) continue;
        controls = scheme;
        scheme->OnStart();
        break;
    }
    SetUpHealth();
    UpdateHumanTargets();
}

// Timers and the hit flash come before the early return, so they go on while the level starts up
// and after death. Only then are rank, facing, controls and somersaults handled, and last the end
// of a stall.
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

    ShowRankUp();
    Facing();

    ControlScheme* scheme = controls.Get();
    // Without a main camera the controls are not read at all, and the frame counts as one without
    // steering.
    if (Camera::Main() && scheme && scheme->ReadControls()) {
        if (state != PlayerState::STALLING) {
            // The level's music starts with the first steering of a flying helicopter; the
            // tutorial stays quiet, so its hints are heard.
            const Rigidbody2D* body = rigidBody.Get();
            MusicPlayer* music = MusicPlayer::Instance();
            // Moving replaces SPAWNED right after this, so the condition cannot hold again on
            // later frames.
            if (state == PlayerState::SPAWNED && level && music && body &&
                body->BodyType() != RigidbodyType2D::Kinematic && !TutorialScene::Find())
                music->StartLevelMusic(level->level);
            Moving();
        }
    } else if (state == PlayerState::IDLE || state == PlayerState::MOVING) {
        // A helicopter that has not been steered yet is not sent here and stays SPAWNED, which the
        // music check above relies on.
        Idle();
    }

    DetectSomersault();

    // Stalling sets stateTime back to 0, so each new cause restarts the full wait before control
    // returns.
    if (state == PlayerState::STALLING && stateTime > stallAmount) Idle();
}

// The warning shows the state as it was before this step's height checks, with a stall taking
// precedence over the altitude alert, which begins one unit below the ceiling. The scheme's
// MovePlayer is called even during a stall.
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
    // Every step under water starts another countdown; the first to end kills.
    if (y < chopperMinY) Drown();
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
    // Lists everyone in the scene again, so it also brings in people who appeared since the last
    // call.
    for (Human* person : SceneManager::FindObjectsOfType<Human>()) humans.emplace_back(person);
}

// A hit by particles stalls the engine but costs no health. The splash is placed below the
// emitter, not at the helicopter.
void PlayerLogic::OnParticleCollision(GameObject& emitter) {
    Log::Debug("OnParticleCollision");
    if (state == PlayerState::DEAD) return;
    if (const Template* splash = oilSplashEffect.Get()) {
        Vector3 at = emitter.transform().Position() - Vector3(0.f, OIL_SPLASH_DROP, 0.f);
        Templates::Instantiate(*splash, at, 0.f);
    }
    Stalling();
}

void PlayerLogic::ShowRankUp() {
    const int rank = GlobalPlayerState::Instance().GetCurrentRank();
    // A jump over several ranks, say from 2 to 4, shows the effect once. The effect becomes a
    // child of the helicopter and so travels with it.
    if (currentRank >= rank) return;
    currentRank = rank;
    if (const Template* effect = rankUpEffect.Get())
        Templates::Instantiate(*effect, transform().Position(), 0.f, &transform());
}

void PlayerLogic::Idle() {
    stateTime = 0.f;
    state = PlayerState::IDLE;
    // Only once the climb tween has arrived: an engine that never revved up keeps its pitch.
    if (AudioSource* sound = helicopterSound.Get(); sound && sound->pitch == ENGINE_PITCH_MOVING)
        TweenEnginePitch(ENGINE_PITCH_IDLE);
}

// The first call with a silent engine only starts the sound; the pitch rises from the next call
// on. Unlike Idle, it leaves stateTime running.
void PlayerLogic::Moving() {
    state = PlayerState::MOVING;
    AudioSource* sound = helicopterSound.Get();
    if (!sound) return;
    if (sound->IsPlaying())
        TweenEnginePitch(ENGINE_PITCH_MOVING);
    else
        sound->Play();
}

// Returns the stored handle so that a caller can add to the tween, as Die does with OnComplete.
// Without an engine sound the handle is an empty one, so Die checks for the sound first.
TweenHandle& PlayerLogic::TweenEnginePitch(float pitch, float seconds) {
    // The newest pitch tween decides the pitch; an older one would only be overwritten.
    pitchTween.Kill();
    if (AudioSource* sound = helicopterSound.Get()) {
        pitchTween = Tweens::To([sound] { return sound->pitch; },
                                [sound](float value) { sound->pitch = value; }, pitch, seconds)
                         .SetTarget(sound->gameObject());
    } else {
        pitchTween = TweenHandle();
    }
    return pitchTween;
}

// Looks for the nearest person while there are people to fetch, and for the raft once someone is
// carried or nobody is left. Without a raft the helicopter is its own target, which leaves its
// facing unchanged.
GameObject* PlayerLogic::FacingTarget() {
    if (humans.empty() || carrying) {
        // The raft is kept once found; until then the search is repeated on each call.
        if (!raft) raft = SceneManager::FindWithTag(Constants::TAG_RAFT);
        return raft ? raft.Get() : &gameObject();
    }
    GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    Vector3 position = transform().Position();
    for (const Ref<Human>& entry : humans) {
        Human* person = entry.Get();
        if (!person) {
            // Someone left the scene: list everyone anew and go with the nearest so far.
            UpdateHumanTargets();
            // The loop has to end here, because UpdateHumanTargets has just emptied and refilled
            // the list it walks. If the missing person came first, there is no nearest yet and
            // Facing skips this frame.
            break;
        }
        float distance = Vector3::Distance(person->transform().Position(), position);
        if (distance < best) {
            best = distance;
            nearest = &person->gameObject();
        }
    }
    return nearest;
}

// Turns the body by mirroring its x scale. Inside the dead zone on either side of the helicopter
// nothing changes, so hovering right above someone does not make it flip back and forth.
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

// Follows a turn through angle windows. A forward one starts between 80 and 90 degrees, with the
// angle growing, and is complete past 355; a backward one starts between 260 and 270, with the
// angle shrinking, and is complete below 5. Swinging back over the starting side cancels either.
void PlayerLogic::DetectSomersault() {
    // Brings the angle into 0 to 360: 450 becomes 90, and -90 becomes 270.
    float z = std::fmod(transform().Rotation(), 360.f);
    if (z < 0.f) z += 360.f;
    bool started = doingSomeraultForward || doingSomersaultBackward;
    bool completed = false;
    // Only one direction is followed at a time; without the check on started, a forward turn
    // passing 265 would also begin a backward one.
    if (z > 80.f && z < 90.f && !started) {
        doingSomeraultForward = true;
        doingSomersaultBackward = false;
    } else if (z < 80.f && doingSomeraultForward) {
        // Rocking up to 85 and back to 79 ends the attempt, so a steep tilt is not a somersault.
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
    // Both flags are cleared so that one turn is reported once; the next has to pass a starting
    // window again.
    doingSomeraultForward = false;
    doingSomersaultBackward = false;
    Log::Debug("Somersault done");
    LaunchEvent(MissionEvent(MissionEventType::SOMERSAULT));
}

void PlayerLogic::LaunchEvent(const MissionEvent& event) {
    // Without a mission manager, as on a preview pad, the event is dropped.
    if (MissionManager* manager = missionManager.Get()) manager->LaunchEvent(event);
}

void PlayerLogic::BuildLadder() {
    Transform* anchor = transform().Find(LADDER_NAME);
    if (!anchor) return;
    // Stored before the checks below, so LeaveWreckage can detach the anchor even when no rungs
    // were hung.
    ladderParent = &anchor->gameObject();
    const Template* rung = ladderRung.Get();
    Rigidbody2D* body = rigidBody.Get();
    if (!rung || !body) return;
    HangingLadder ladder = HangingLadder::Build(*rung, anchor->gameObject(), *body,
                                                RotavoUpgrades::ChainLength(gameObject()));
    firstLadderJoint = ladder.firstJoint;
}

// Pairs the main body with each other body below it. The parts can still collide among themselves,
// and a body added after this call is not covered.
void PlayerLogic::LetOwnPartsThrough() {
    Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    for (Rigidbody2D* part : gameObject().GetComponentsInChildren<Rigidbody2D>())
        if (part != body) Physics2D::IgnoreCollision(*body, *part);
}

// Passing false makes the two collide again, so each grab must be matched by a release or a save.
void PlayerLogic::LetThrough(Human& person, bool through) {
    Rigidbody2D* body = rigidBody.Get();
    Rigidbody2D* held = person.GetComponent<Rigidbody2D>();
    if (body && held) Physics2D::IgnoreCollision(*body, *held, through);
}

void PlayerLogic::SetUpHealth() {
    // Armor adds to the health set in content: 3 and 2 make 5, which is then the maximum. A second
    // call would add the armor again.
    health += GlobalPlayerState::Instance().SelectedRotavo().Armor;
    maxHealth = health;
    UpdateArmorIndicator();
}

void PlayerLogic::UpdateArmorIndicator() {
    if (ArmorIndicator* indicator = armorIndicator.Get()) indicator->UpdateArmor(health);
}

// A touch costs health only after passing several gates: not an own part, harder than
// chopperDamageVelocity, later than the cool-down since the last knock, and not a collectible with
// a body.
void PlayerLogic::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject& other = collision.gameObject();
    Transform* parent = other.transform().Parent();
    // The ladder, the rope, the people on them and the helicopter's own parts never hurt it.
    if (other.CompareTag(Constants::TAG_LADDER) || other.CompareTag(Constants::TAG_PEOPLE) ||
        (parent && parent->gameObject().CompareTag(Constants::TAG_LADDER)) ||
        other.Layer() == Layers::NameToLayer(Constants::LAYER_PLAYER))
        return;
    // Comes before the speed check, so gentle touches throw sparks too.
    SparkEffect::AtContacts(sparksParticleSystem, collision);
    if (collision.relativeVelocity.Length() <= chopperDamageVelocity ||
        damageTimer <= damageImmunityTime)
        return;
    damageTimer = 0.f;
    // A fast pickup still counts as a knock for the cool-down, but never hurts.
    if (collision.rigidbody && other.Layer() == Layers::NameToLayer(Constants::LAYER_COLLECTIBLE))
        return;
    Log::Debug("Rotavo hit \"{}\"", other.Name());
    // Counts crashes into scenery only. The flash is tested because TakeDamage ignores a hit
    // during it, and such a hit should not count either.
    if (other.Layer() != Layers::NameToLayer(Constants::LAYER_HAZARD) && flashAmount <= 0.f)
        ++crashesTaken;
    TakeDamage(1);
}

// A hit makes the helicopter immune until the flash has faded, whatever the source of the damage.
// This comes on top of the cool-down in OnCollisionEnter2D, which covers collisions only.
void PlayerLogic::TakeDamage(int damage) {
    if (flashAmount > 0.f) {
        Log::Debug("Rotavo flashing, not taking damage");
        return;
    }
    Log::Debug("Rotavo taking {} damage", damage);
    if (AudioSource* oneShots = audioSource.Get(); oneShots && !hitClips.empty())
        oneShots->PlayOneShot(*Utils::GetRandom(hitClips), 1.f);
    health -= damage;
    ++hitsTaken;
    UpdateArmorIndicator();
    // Worked out in floating point, since 1 of 4 as integers would give 0 instead of 0.25. The
    // maximum is raised to at least 1 to avoid dividing by zero.
    float left = static_cast<float>(health) / static_cast<float>(std::max(maxHealth, 1));
    if (left < SMOKE_HEALTH) Smoking();
    if (left < SPARKS_HEALTH) sparks = true;
    if (health <= 0) Die(true);
    // Set to 1 at once, so that a second hit in the same frame is already ignored.
    flashAmount = 1.f;
    // An older fade would keep writing to flashAmount alongside the new one.
    flashTween.Kill();
    flashTween = Tweens::To([this] { return flashAmount; },
                            [this](float value) { flashAmount = value; }, 0.f, FLASH_SECONDS)
                     .SetTarget(gameObject());
}

// Takes effect once. Several drowning countdowns and a last hit may all arrive here, but the level
// sequence, the wreck and the death count must not be repeated.
void PlayerLogic::Die(bool explode) {
    if (state == PlayerState::DEAD) return;
    for (const Ref<Animator>& animator : allAnimators)
        if (Animator* a = animator.Get()) a->SetBool(DEAD_PARAMETER, true);
    if (explode) {
        Smoking();
        if (const Template* effect = explosionEffect.Get())
            Templates::Instantiate(*effect, transform().Position(), 0.f);
    }
    // From here on Idle, Moving and Stalling are no longer reached or turn back, so none of them
    // replaces the wind-down tween that removes the helicopter at its end.
    state = PlayerState::DEAD;
    // The ladder and fuselage are detached before the removal is arranged, so they stay in the
    // scene when the helicopter goes.
    LeaveWreckage();
    // In the tutorial a crash only starts it over.
    if (LevelConfig* level = levelConfig.Get())
        level->StartSequence(TutorialScene::Find() ? level->DieTutorial() : level->Continue());
    if (helicopterSound) {
        // Holds a Ref instead of this, because the helicopter may be gone by the time the tween
        // completes.
        TweenEnginePitch(0.f, WIND_DOWN_SECONDS).OnComplete([self = Ref<PlayerLogic>(this)] {
            if (PlayerLogic* helicopter = self.Get()) helicopter->Destroy();
        });
    } else {
        // With no engine sound there is no tween to wait for, so the same delay is given to the
        // removal directly.
        platform::Destroy(gameObject(), WIND_DOWN_SECONDS);
    }
    if (TrailRenderer* trail = gameObject().GetComponentInChildren<TrailRenderer>())
        trail->SetEnabled(false);
    StatsUtil::AddInt(StatsUtil::Stat::DEATHS);
}

// Turns the ladder and the fuselage into loose debris with no parent. The wreckage layer and the
// cleared tag keep them from being treated as a ladder or as part of the player.
void PlayerLogic::LeaveWreckage() {
    int wreckage = Layers::NameToLayer(Constants::LAYER_WRECKAGE);
    if (GameObject* anchor = ladderParent.Get()) {
        anchor->transform().SetParent(nullptr);
        // Lets go of the helicopter's body; the hinges between the rungs stay, so the ladder falls
        // in one piece.
        if (HingeJoint2D* top = firstLadderJoint.Get()) top->SetEnabled(false);
        anchor->SetLayer(wreckage);
        anchor->SetTag(std::string(GameObject::UNTAGGED));
        for (Transform* rung : anchor->transform().Children()) {
            rung->gameObject().SetLayer(wreckage);
            rung->gameObject().SetTag(std::string(GameObject::UNTAGGED));
        }
    }
    GameObject* fuselage = rotavoBody.Get();
    if (!fuselage) return;
    fuselage->transform().SetParent(nullptr);
    fuselage->SetLayer(wreckage);
    fuselage->SetTag(std::string(GameObject::UNTAGGED));
    // The fuselage was only a child moved along by the main body, so it needs a body of its own to
    // fall. Taking over mass and velocity lets it carry on along the same path.
    Rigidbody2D& wreck = fuselage->AddComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rigidBody.Get()) {
        wreck.SetMass(body->Mass());
        wreck.SetVelocity(body->Velocity());
    }
    // The fuselage loses its other children, and KEPT_WRECK_CHILD names the one that stays on the
    // wreck.
    for (Transform* child : fuselage->transform().Children())
        if (child->gameObject().Name() != KEPT_WRECK_CHILD) platform::Destroy(child->gameObject());
}

void PlayerLogic::Drown() {
    StartSequence(DrownDelay());
}

// Stalls the engine at once and kills after DROWN_SECONDS without an explosion. The height is not
// checked again after the wait, so rising out of the water does not call it off.
Sequence PlayerLogic::DrownDelay() {
    Stalling();
    co_await WaitForSeconds{DROWN_SECONDS};
    Die(false);
}

void PlayerLogic::Destroy() {
    // Qualified, because inside this class the plain name finds the member function and not the
    // engine's.
    platform::Destroy(gameObject());
}

void PlayerLogic::StartSparks() {
    sparks = true;
}

void PlayerLogic::Smoking() {
    // Both low health and an exploding death ask for smoke; the flag keeps the emitters from being
    // started again.
    if (smoking) return;
    for (const Ref<ParticleEmitter>& emitter : smokeParticleSystems)
        if (ParticleEmitter* smoke = emitter.Get()) smoke->Play();
    smoking = true;
}

void PlayerLogic::ApplyEmpEffect() {
    // A pulse during a stall is ignored and does not lengthen it, unlike a direct call to
    // Stalling.
    if (state == PlayerState::DEAD || state == PlayerState::STALLING) return;
    if (!GlobalPlayerState::Instance().SelectedRotavo().EMPVulnerable) return;
    Stalling();
    if (FollowPlayer* camera = SceneManager::FindObjectOfType<FollowPlayer>())
        camera->DoScreenShake(EMP_SCREEN_SHAKE);
}

void PlayerLogic::OnPersonDamage(Human& /*person*/) {
    LaunchEvent(MissionEvent(MissionEventType::PERSON_DAMAGE));
    if (Talker* talker = gameObject().GetComponent<Talker>()) talker->SaySorry();
}

// While carrying is set, FacingTarget looks to the raft instead of the next person. Collisions
// with the person are switched off, so someone dangling below does not knock against the
// helicopter.
void PlayerLogic::OnGrab(Human& person) {
    LaunchEvent(
        MissionEvent(MissionEventType::PERSON_GRAB, {{MissionEvent::SUBMERGED, person.submerged}}));
    carrying = true;
    LetThrough(person, true);
    if (WinchHook* winch = winchHook.Get()) winch->OnGrab(person);
    if (Talker* talker = gameObject().GetComponent<Talker>()) talker->SaySlogan();
}

// The person stays in the list of humans and can be faced and fetched again, whereas OnSave takes
// them off it.
void PlayerLogic::OnLooseGrip(Human& person) {
    carrying = false;
    LetThrough(person, false);
}

int PlayerLogic::CollectLootCrate(LootType type) {
    // The event goes out before the crate is credited, so mission code handling it at once still
    // sees the player's earlier totals.
    LaunchEvent(MissionEvent(MissionEventType::COLLECT_CRATE));
    return GlobalPlayerState::Instance().CollectLootCrate(type);
}

int PlayerLogic::OnTraverseHardRoute() {
    LaunchEvent(MissionEvent(MissionEventType::TRAVERSE_HARD_ROUTE));
    return GlobalPlayerState::Instance().TraverseHardRoute();
}

void PlayerLogic::OnSave(Human& person) {
    carrying = false;
    LetThrough(person, false);
    // Removes the saved person right away, so FacingTarget turns to the next one even while the
    // saved one is still in the scene.
    std::erase_if(humans, [&person](const Ref<Human>& entry) { return entry.Get() == &person; });
}

}  // namespace rotavo
