/*
 * Runs a person's life from waiting to being saved, as a small state machine fed by physics
 * callbacks. FixedUpdate handles sounds and picks IDLE, RUN or COVER from the ground check and the
 * helicopter's distance. A ladder contact leads to GrabOnto, which creates a joint; Update notices
 * when that joint is gone and returns the person to IDLE. OnSave ends the cycle by removing the
 * physics body and making the person a child of the raft. State changes go through ChangeState,
 * which also restarts stateTime and triggers the animation.
 */
#include "rescue/Human.h"

#include <cmath>

#include "frontend/DisableByDateRange.h"
#include "helicopter/PlayerLogic.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "rescue/ReSkinAnimation.h"
#include "services/Utils.h"
#include "services/achievements/AchievementUtil.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

// Halves round away from zero: 40 gives 0, 50 gives 90 and -45 gives -90.
float SnapToRightAngle(float degrees) {
    return std::round(degrees / 90.f) * 90.f;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * DEG2RAD;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void Human::HumanData::Reflect(Fields& fields) {
    fields.Field("type", type);
    fields.Field("spriteSheetName", spriteSheetName);
    fields.Field("screamClips", screamClips);
    fields.Field("hitClips", hitClips);
    fields.Field("heyClips", heyClips);
    fields.Field("safeClips", safeClips);
    fields.Field("drownClips", drownClips);
    fields.Field("appearsInLevels", appearsInLevels);
}

// A look with an empty list appears in no level.
bool Human::HumanData::AppearsIn(LevelConfig::Level level) const {
    return std::find(appearsInLevels.begin(), appearsInLevels.end(), level) !=
           appearsInLevels.end();
}

void Human::Reflect(Fields& fields) {
    fields.Field("humanData", humanData);
    fields.Field("grabClips", grabClips);
    fields.Field("grabTime", grabTime, Range::SECONDS);
    fields.Field("grabForce", grabForce, Range::NON_NEGATIVE);
    fields.Field("grabForceIncrease", grabForceIncrease, Range::NON_NEGATIVE);
    fields.Field("screamCooldown", screamCooldown, Range::SECONDS);
    fields.Field("groundCheckMask", groundCheckMask);
}

void Human::Start() {
    levelConfig = LevelConfig::instance;
    // Drawn from the engine's source so that people made in the same frame still differ and a
    // seeded run stays reproducible.
    random.Seed(Random::Shared().NextUInt());

    audioSource = GetComponent<AudioSource>();
    animator = GetComponent<Animator>();
    if (Transform* point = transform().Find(GROUND_CHECK))
        groundCheck = point;
    else
        Logger::Warning("Person \"" + gameObject().Name() + "\" has no child \"GroundCheck\"");
    if (Transform* rags = transform().Find(SAWBLADE_RAGS)) {
        sawbladeRags = &rags->gameObject();
        rags->gameObject().SetActive(false);
    }
    groundMask =
        Layers::GetMask(groundCheckMask, "Person \"" + gameObject().Name() + "\": groundCheckMask");

    // Needs levelConfig and the seeded random from above.
    ChooseLook();

    body = GetComponent<Rigidbody2D>();
    // Recorded before a grab can release the rotation, so StandUpright knows what to restore.
    standsUpright = body && body->FreezeRotation();
    // Added after audioSource was looked up, so that lookup cannot return this source. Voices can
    // then be stopped without cutting off hit and grab sounds.
    AudioSource& screams = Utils::AddPositionalAudioSource(gameObject());
    screams.playOnAwake = false;
    screams.volume = SCREAM_VOLUME;
    screamAudioSource = &screams;
    yellCounter = static_cast<float>(random.RangeInclusive(FIRST_YELL_MIN, FIRST_YELL_MAX));
    if (Transform* point = transform().Find(HEAD)) head = point;
}

bool Human::SeasonalLookActive() const {
    return DisableByDateRange::InSeason(&gameObject());
}

// Without a level config, no look is ruled out.
bool Human::LookAllowedHere(const HumanData& row) const {
    return !levelConfig || row.AppearsIn(levelConfig->level);
}

void Human::ChooseLook() {
    const bool seasonal = SeasonalLookActive();
    // A table without a look for this level would keep the draw below going for ever.
    bool anyAllowed = false;
    for (const HumanData& row : humanData)
        anyAllowed |= (row.type == HumanType::CHRISTMAS_SANTA) == seasonal && LookAllowedHere(row);
    if (!anyAllowed) {
        Logger::Warning("Person \"" + gameObject().Name() + "\": no look of humanData appears in " +
                        (levelConfig ? std::string(EnumName(levelConfig->level)) : "this scene") +
                        (humanData.empty() ? "" : "; wearing the first row"));
        if (!humanData.empty()) selectedHumanData = humanData.front();
    } else {
        do {
            type = static_cast<HumanType>(random.RangeExclusive(0, HUMAN_TYPE_COUNT));
            // In season the draw is overridden; out of season a drawn Santa is skipped. The
            // continue goes to the loop's condition, which still sees the previous pick, either
            // none or one not allowed here, so another draw follows.
            if (seasonal)
                type = HumanType::CHRISTMAS_SANTA;
            else if (type == HumanType::CHRISTMAS_SANTA)
                continue;
            SelectRow(type);
        } while (!selectedHumanData || !LookAllowedHere(*selectedHumanData));
    }
    if (!selectedHumanData) return;
    if (auto* skin = GetComponent<ReSkinAnimation>())
        skin->spriteSheetName = selectedHumanData->spriteSheetName;
}

// The draw is over types, not rows. A type without a row keeps an earlier pick, or takes the first
// row if there is none yet.
void Human::SelectRow(HumanType drawn) {
    for (const HumanData& row : humanData) {
        if (row.type == drawn) {
            selectedHumanData = row;
            return;
        }
    }
    if (selectedHumanData) return;
    Log::Debug("no data found using default");
    // The table cannot be empty here: ChooseLook draws only after finding an allowed row.
    selectedHumanData = humanData.front();
}

void Human::FixedUpdate() {
    const float step = Time::DeltaTime();
    stateTime += step;
    if (screamCooldownTimer > 0.f) screamCooldownTimer -= step;

    // Voices come before the helicopter lookup, so drowning and screaming work without a
    // helicopter in the scene.
    PlayDrowning();
    UpdateScream();

    if (!player) player = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    GameObject* helicopter = player.Get();
    if (!helicopter) return;

    if (groundCheck)
        grounded = Physics2D::Linecast(transform().Position().XY(), groundCheck->Position().XY(),
                                       groundMask);
    // A held or saved person must keep its state: if RUN or IDLE replaced GRAB, Update would no
    // longer notice a lost joint. The ground check above is still refreshed.
    if (state == HumanState::GRAB || state == HumanState::SAVED) return;
    if (!grounded) {
        Run();
        return;
    }
    FaceAndReact(*helicopter);
}

void Human::PlayDrowning() {
    AudioSource* screams = screamAudioSource.Get();
    if (!screams) return;
    // While the head is under, a new random clip starts whenever the source falls silent. The
    // branch below stops the source only if drowning was the last sound noted.
    if (headSubmerged && !screams->IsPlaying()) {
        PlayOnScreamSource(&HumanData::drownClips);
        soundState = SoundState::DROWNING;
    } else if (!headSubmerged && soundState == SoundState::DROWNING) {
        screams->Stop();
        soundState = SoundState::QUIET;
    }
}

void Human::UpdateScream() {
    Rigidbody2D* rigidbody = body.Get();
    AudioSource* screams = screamAudioSource.Get();
    // OnSave clears body, so a saved person leaves here and no longer screams from speed.
    if (!rigidbody || !screams || submerged || screams->IsPlaying()) return;
    const float speed = rigidbody->Velocity().Length();
    // At a speed of 10 a free person screams and a held one does not; at 16 both do.
    const bool fastEnough =
        speed > SCREAM_SPEED_HELD || (speed > SCREAM_SPEED && state != HumanState::GRAB);
    if (fastEnough && screamCooldownTimer <= 0.f) Scream();
}

void Human::Scream() {
    PlayOnScreamSource(&HumanData::screamClips);
    soundState = SoundState::SCREAMING;
    screamCooldownTimer = screamCooldown;
}

void Human::FaceAndReact(const GameObject& helicopter) {
    const Vector2 own = transform().Position().XY();
    const Vector2 target = helicopter.transform().Position().XY();
    Vector3 scale = transform().LocalScale();
    // The sign of the x scale mirrors the figure, and its size is forced to FACING_SCALE whatever
    // the template had. With equal x the negative side wins.
    const float facing = own.x >= target.x ? -FACING_SCALE : FACING_SCALE;
    if (scale.x != facing) {
        scale.x = facing;
        transform().SetLocalScale(scale);
    }
    const float distance = Vector2::Distance(own, target);
    // The two ranges overlap: at 8 the person calls but stays idle, at 6 it calls and takes cover.
    if (distance < CALL_DISTANCE) YellHey();
    if (distance < COVER_DISTANCE)
        Cover();
    else
        Idle();
}

// The counter runs down only while this is called, that is, on the ground near the helicopter. It
// measures time spent close by, not time since the last call.
void Human::YellHey() {
    AudioSource* screams = screamAudioSource.Get();
    if (screams && !screams->IsPlaying() && yellCounter <= 0.f) {
        PlayOnScreamSource(&HumanData::heyClips);
        yellCounter = static_cast<float>(random.RangeInclusive(NEXT_YELL_MIN, NEXT_YELL_MAX));
    }
    yellCounter -= Time::DeltaTime();
}

void Human::Update() {
    // LetGo only clears the joint; the change of state, the upright stance and the report to the
    // helicopter happen here on the next Update. A grip lost in another way takes the same path.
    if (state == HumanState::GRAB && !joint) {
        Idle();
        StandUpright();
        if (PlayerLogic* helicopter = Helicopter()) helicopter->OnLooseGrip(*this);
    }
}

void Human::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject& other = collision.gameObject();
    if (other.CompareTag(Constants::TAG_LADDER)) {
        // stateTime counts from the last change of state, so someone who has just fallen off
        // cannot grab again at once. A contact that comes too early goes on to the hurt test
        // below.
        if (state != HumanState::GRAB && state != HumanState::SAVED && stateTime > grabTime) {
            GrabOnto(collision);
            return;
        }
    } else if (Transform* parent = other.transform().Parent();
               parent && parent->gameObject().CompareTag(Constants::TAG_LADDER)) {
        return;  // the ladder's other rungs only brush past
    }
    if (collision.relativeVelocity.Length() > HURT_SPEED && state != HumanState::SAVED) Hurt();
}

// With the default values, ladder level 2 gives 5400 + 1800 * 2 = 9000.
float Human::GrabBreakForce() const {
    return grabForce +
           grabForceIncrease *
               static_cast<float>(GlobalPlayerState::Instance().SelectedRotavo().Ladder);
}

void Human::GrabOnto(const Collision2D& collision) {
    Rigidbody2D* rigidbody = body.Get();
    if (rigidbody && std::fabs(rigidbody->Velocity().y) > AIR_CATCH_SPEED && !submerged &&
        !grounded)
        AchievementUtil::TriggerAchievement(AchievementEnum::IM_WALKING_IN_THE_AIR);
    Grab();

    GameObject& rung = collision.gameObject();
    // The person keeps the nearest right angle relative to the rung: turned 80 degrees on a rung
    // at 10, it snaps to 90 and is held at 100.
    const float snapped = SnapToRightAngle(transform().Rotation());
    const float held = snapped + rung.transform().Rotation();
    if (rigidbody) {
        rigidbody->SetRotation(held);
        // Held, the person swings with the rung instead of holding it at its own angle.
        rigidbody->SetFreezeRotation(false);
    } else
        transform().SetRotation(held);

    FixedJoint2D& grip = gameObject().AddComponent<FixedJoint2D>();
    // Turned off so that the connected anchor set below is kept.
    grip.SetAutoConfigureConnectedAnchor(false);
    grip.SetConnectedBody(collision.rigidbody);
    // Half the collider's height down, at its lower edge: a height of 0.4 gives -0.2.
    grip.SetConnectedAnchor({0.f, -0.5f * collision.collider.Bounds().size.y});
    // The anchor lies in the person's own space, so it is turned back by the snapped angle. At 90
    // degrees {0, 0.07} becomes {0.07, 0}, which still points up along the rung.
    grip.SetAnchor(Rotate(GRAB_ANCHOR, -snapped));
    grip.SetBreakForce(GrabBreakForce());
    joint = &grip;

    if (auto* helicopter = rung.GetComponentInParent<PlayerLogic>()) helicopter->OnGrab(*this);
    if (AudioSource* source = audioSource.Get())
        if (const SoundRef* clip = Utils::GetRandom(grabClips)) source->PlayOneShot(*clip);
}

void Human::Hurt() {
    if (AudioSource* source = audioSource.Get()) {
        if (AudioSource* screams = screamAudioSource.Get()) screams->Stop();
        if (selectedHumanData)
            if (const SoundRef* clip = Utils::GetRandom(selectedHumanData->hitClips))
                source->PlayOneShot(*clip, 1.f);
    }
    // The damage is reported even when there is no sound to play. Until FixedUpdate has found the
    // player, Helicopter gives null and nothing is reported.
    if (PlayerLogic* helicopter = Helicopter()) helicopter->OnPersonDamage(*this);
}

void Human::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(Constants::TAG_SEA)) return;
    // A saved person is left out so that its safe clip is not cut off.
    if (state != HumanState::SAVED)
        if (AudioSource* screams = screamAudioSource.Get()) screams->Stop();
    submerged = true;
    // Unlike submerged, this stays set after leaving the water; OnSave reads it for an
    // achievement.
    hasBeenSubmerged = true;
}

void Human::OnTriggerStay2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(Constants::TAG_SEA) || state == HumanState::SAVED) return;
    if (head) headSubmerged = other.OverlapPoint(head->Position().XY());
}

void Human::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject().CompareTag(Constants::TAG_SEA)) submerged = false;
}

void Human::StandUpright() {
    Rigidbody2D* rigidbody = body.Get();
    // A person whose template lets it rotate freely keeps its angle after a fall.
    if (!rigidbody || !standsUpright) return;
    rigidbody->SetRotation(0.f);
    rigidbody->SetFreezeRotation(true);
}

void Human::LetGo() {
    if (FixedJoint2D* grip = joint.Get()) platform::Destroy(*grip);
    joint = nullptr;
}

void Human::OnSave(GameObject& raft) {
    // Must be read before Save changes the state: arriving without being held counts as a throw.
    if (state != HumanState::GRAB)
        AchievementUtil::TriggerAchievement(AchievementEnum::THREE_POINTER);
    // LetGo and Save belong together: with the state already SAVED, the next Update does not take
    // the missing joint for a lost grip.
    LetGo();
    Save();
    // Without a body the person moves with the raft as its child instead of being simulated.
    if (Rigidbody2D* rigidbody = body.Get()) platform::Destroy(*rigidbody);
    body = nullptr;
    const Vector3 deck = raft.transform().Position();
    transform().SetPosition({deck.x, deck.y, deck.z + 1.f});
    transform().SetRotation(raft.transform().Rotation());
    transform().SetParent(&raft.transform());
    gameObject().SetTag(std::string(GameObject::UNTAGGED));
    PlayOnScreamSource(&HumanData::safeClips);
    if (auto* helicopter = SceneManager::FindObjectOfType<PlayerLogic>()) helicopter->OnSave(*this);
    if (hasBeenSubmerged) AchievementUtil::TriggerAchievement(AchievementEnum::BAYWATCH);
}

void Human::ApplyExplosionEffect() {
    // Only the joint goes here; Update does the rest of the fall.
    LetGo();
    MissionManager::Event(MissionEvent(MissionEventType::PERSON_BURN));
}

void Human::ApplyBurnedEffect() {
    MissionManager::Event(MissionEvent(MissionEventType::PERSON_BURN));
}

// Skips the speed and water tests of UpdateScream but respects the same cooldown. The rags stay
// visible afterwards.
void Human::ApplySawbladeEffect() {
    if (GameObject* rags = sawbladeRags.Get()) rags->SetActive(true);
    if (screamCooldownTimer <= 0.f) Scream();
}

void Human::ChangeState(HumanState next) {
    // Idle and Cover are called on every grounded step. Without this return stateTime would keep
    // restarting, never pass grabTime, and the animation trigger would fire again each step.
    if (state == next) return;
    state = next;
    stateTime = 0.f;
    if (Animator* figure = animator.Get()) {
        // Trigger names come from the enum names in lower case, GRAB giving "grab", so renaming a
        // state also means renaming its animator trigger.
        std::string trigger(EnumName(next));
        for (char& c : trigger) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        figure->SetTrigger(trigger);
    }
}

// The caller names the list by member pointer, such as &HumanData::heyClips, and it is read from
// the chosen look. If no clip comes back, the source carries on as it was.
void Human::PlayOnScreamSource(const std::vector<SoundRef> HumanData::*clips) {
    AudioSource* screams = screamAudioSource.Get();
    if (!screams || !selectedHumanData) return;
    if (const SoundRef* clip = Utils::GetRandom((*selectedHumanData).*clips)) {
        screams->clip = *clip;
        screams->Play();
    }
}

// Null until FixedUpdate has found the player, or when that object has no PlayerLogic, so callers
// must test the result.
PlayerLogic* Human::Helicopter() const {
    GameObject* helicopter = player.Get();
    return helicopter ? helicopter->GetComponent<PlayerLogic>() : nullptr;
}

}  // namespace rotavo
