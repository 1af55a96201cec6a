#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hazards/EffectReceiver.h"
#include "level/LevelConfig.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics2D.h"

namespace rotavo {

namespace platform {
class Animator;
class AudioSource;
class FixedJoint2D;
class Rigidbody2D;
}  // namespace platform

class PlayerLogic;

// A person to rescue: calls for help, takes cover, grabs the ladder or winch hook it touches and
// is saved at the raft. Tagged "Ukko" until saved.
class Human : public platform::Component, public EffectReceiver {
public:
    enum class HumanType {
        BASIC_GREEN,
        BASIC_BLUE,
        BASIC_RED,
        VIP,
        WOMAN_RED,
        WOMAN_GREEN,
        WOMAN_BLUE,
        WOMAN_WORKER_BLUE,
        WORKER_BLUE,
        MIDDLE_EASTERN_MAN_WHITE,
        MIDDLE_EASTERN_MAN_RED,
        MIDDLE_EASTERN_WOMAN_BLUE,
        MIDDLE_EASTERN_WOMAN_RED,
        CHRISTMAS_SANTA
    };
    static constexpr int HUMAN_TYPE_COUNT = 14;
    enum class HumanState { IDLE, RUN, COVER, GRAB, SAVED };
    // What the scream source is doing.
    enum class SoundState { QUIET, SCREAMING, HEY, PAIN, DROWNING };

    // One look: its sprite sheet, its voice and the levels it appears in.
    struct HumanData {
        HumanType type = HumanType::BASIC_GREEN;
        std::string spriteSheetName;  // under "Characters/"
        std::vector<platform::SoundRef> screamClips;
        std::vector<platform::SoundRef> hitClips;
        std::vector<platform::SoundRef> heyClips;
        std::vector<platform::SoundRef> safeClips;
        std::vector<platform::SoundRef> drownClips;
        std::vector<LevelConfig::Level> appearsInLevels;

        void Reflect(platform::Fields& fields);
        bool AppearsIn(LevelConfig::Level level) const;
    };

    static constexpr const char* GROUND_CHECK = "GroundCheck";
    static constexpr const char* SAWBLADE_RAGS = "SawbladeRags";
    static constexpr const char* HEAD = "Head";
    static constexpr float FACING_SCALE = 5.f;
    static constexpr float CALL_DISTANCE = 10.f;
    static constexpr float COVER_DISTANCE = 7.f;
    // Falling or flung faster than this, a held person screams; a free one already above the
    // lower speed.
    static constexpr float SCREAM_SPEED_HELD = 15.f;
    static constexpr float SCREAM_SPEED = 7.f;
    static constexpr float HURT_SPEED = 4.f;
    // A grab while moving this fast vertically with nothing underfoot is a catch in mid-air.
    static constexpr float AIR_CATCH_SPEED = 0.1f;
    static constexpr float SCREAM_VOLUME = 0.5f;
    // Where the hands close, in the person's own space.
    static constexpr platform::Vector2 GRAB_ANCHOR{0.f, 0.07f};
    static constexpr int FIRST_YELL_MIN = 1;
    static constexpr int FIRST_YELL_MAX = 3;
    static constexpr int NEXT_YELL_MIN = 5;
    static constexpr int NEXT_YELL_MAX = 10;

    // Template data.
    std::vector<HumanData> humanData;
    std::vector<platform::SoundRef> grabClips;
    float grabTime = 0.5f;
    float grabForce = 5400.f;
    float grabForceIncrease = 1800.f;
    float screamCooldown = 10.f;
    // Layer names that count as ground underfoot.
    std::vector<std::string> groundCheckMask;

    // Run state.
    std::optional<HumanData> selectedHumanData;
    HumanType type = HumanType::BASIC_GREEN;
    HumanState state = HumanState::IDLE;
    // The joint that holds the person on the ladder or hook; empty while not held.
    platform::Ref<platform::FixedJoint2D> joint;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::AudioSource> screamAudioSource;
    // The body is inside a sea zone.
    bool submerged = false;
    bool hasBeenSubmerged = false;
    bool headSubmerged = false;
    float stateTime = 0.f;
    float screamCooldownTimer = 0.f;
    float yellCounter = 0.f;
    SoundState soundState = SoundState::QUIET;
    platform::RaycastHit2D grounded;
    platform::Ref<platform::GameObject> player;
    platform::Ref<LevelConfig> levelConfig;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

    void Run() { ChangeState(HumanState::RUN); }
    void Cover() { ChangeState(HumanState::COVER); }
    void Idle() { ChangeState(HumanState::IDLE); }
    void Grab() { ChangeState(HumanState::GRAB); }
    void Save() { ChangeState(HumanState::SAVED); }
    // The person falls off whatever holds it.
    void LetGo();
    // The person reached the raft: it becomes a passenger of `raft`.
    void OnSave(platform::GameObject& raft);

    void ApplyExplosionEffect() override;
    void ApplyBurnedEffect() override;
    void ApplySawbladeEffect() override;

    // The break force of a grab with the selected model's ladder.
    float GrabBreakForce() const;

private:
    void ChangeState(HumanState next);
    void ChooseLook();
    // A date-range switch among the children says the seasonal look is on.
    bool SeasonalLookActive() const;
    bool LookAllowedHere(const HumanData& row) const;
    void SelectRow(HumanType drawn);
    void PlayDrowning();
    void UpdateScream();
    void Scream();
    void YellHey();
    void FaceAndReact(const platform::GameObject& helicopter);
    void GrabOnto(const platform::Collision2D& collision);
    // Back on its own, a person whose template keeps it upright stands up again.
    void StandUpright();
    void Hurt();
    // Plays a random clip of one of the look's lists on the scream source.
    void PlayOnScreamSource(const std::vector<platform::SoundRef> HumanData::*clips);
    PlayerLogic* Helicopter() const;

    platform::Random random;
    platform::Ref<platform::Rigidbody2D> body;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Transform> groundCheck;
    platform::Ref<platform::Transform> head;
    platform::Ref<platform::GameObject> sawbladeRags;
    std::uint32_t groundMask = 0;
    bool standsUpright = false;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Human::HumanType, "BASIC_GREEN", "BASIC_BLUE", "BASIC_RED", "VIP",
                  "WOMAN_RED", "WOMAN_GREEN", "WOMAN_BLUE", "WOMAN_WORKER_BLUE", "WORKER_BLUE",
                  "MIDDLE_EASTERN_MAN_WHITE", "MIDDLE_EASTERN_MAN_RED", "MIDDLE_EASTERN_WOMAN_BLUE",
                  "MIDDLE_EASTERN_WOMAN_RED", "CHRISTMAS_SANTA");
ROTAVO_ENUM_NAMES(rotavo::Human::HumanState, "IDLE", "RUN", "COVER", "GRAB", "SAVED");
ROTAVO_ENUM_NAMES(rotavo::Human::SoundState, "QUIET", "SCREAMING", "HEY", "PAIN", "DROWNING");
