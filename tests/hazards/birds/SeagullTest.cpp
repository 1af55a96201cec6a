/*
 * Checks the seagull's cycle of sleep, attack and rest, together with its knocks, yells and
 * knockout. Most tests float the bird at the origin without gravity, place a helicopter inside or
 * outside its reach of five units, and step until the state changes. The leap force acts in the
 * physics step after the attack frame, so velocity is read only after that step. Reports are
 * counted through the event log, feathers by the name of their objects.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "hazards/birds/BirdTest.h"
#include "hazards/birds/Seagull.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = SeagullState;

constexpr const char* SEAGULL = "Hazards/Birds/Seagull";
constexpr const char* FEATHERS = "Feathers";
constexpr float RADIANS_TO_DEGREES = 57.29578f;
// 2.5 units from the origin, so a bird there wakes, yet clear of its upward leap.
constexpr Vector2 BELOW_RIGHT{2.f, -1.5f};

class SeagullTest : public BirdTest {
protected:
    // A seagull in the air without gravity, so its leap shows as it was given.
    Seagull& Floating(Vector2 position) {
        Seagull& gull = TemplateInstance<Seagull>(SEAGULL, position);
        gull.rb->SetGravityScale(0.f);
        return gull;
    }
    // Steps until the seagull has leapt: the attack frame, then the step the force acts in.
    static void BackOnItsLedge(Seagull& gull) {
        // Position and velocity are both reset, so the next leap starts from the same place and at
        // rest, like the first.
        gull.transform().SetPosition({});
        gull.rb->SetVelocity({});
    }
    void UntilLeapt(Seagull& gull) {
        // The bird turns IDLE in the frame that gives the force. The limit of ten frames ends the
        // loop even if it never attacks.
        for (int frame = 0; frame < 10 && gull.state != State::IDLE; ++frame) Step();
        StepPhysicsOnce();
    }
};

TEST_F(SeagullTest, LeapsOnceUpAt45DegreesTowardsTheHelicopterSideAndFacesIt) {
    struct Case {
        Vector2 helicopter;
        float side;
        bool facingRight;
    };
    // All four places are within five units, the third at about 4.92. The last is straight below,
    // where x is 0, and counts as the left side.
    for (Case c : {Case{{3.f, 2.f}, 1.f, true}, Case{{-3.f, -2.f}, -1.f, false},
                   Case{{0.5f, 4.9f}, 1.f, true}, Case{{0.f, -4.9f}, -1.f, false}}) {
        SCOPED_TRACE(c.helicopter.x);
        Seagull& gull = Floating({});
        Helicopter(c.helicopter);
        Step();
        EXPECT_EQ(gull.state, State::ATTACK);
        EXPECT_EQ(gull.facingRight, c.facingRight);
        EXPECT_EQ(gull.transform().LocalScale().x < 0.f, c.facingRight) << "mirrored to face right";
        UntilLeapt(gull);
        const Vector2 velocity = gull.rb->Velocity();
        // Multiplying x by the side folds a leap to the left onto the right, so both directions
        // must give +45 degrees.
        EXPECT_NEAR(std::atan2(velocity.y, velocity.x * c.side) * RADIANS_TO_DEGREES, 45.f, 0.01f);
        // Force times one physics step over the mass.
        EXPECT_NEAR(velocity.y, 5.f * STEP / gull.rb->Mass(), 1e-3f);
        StepPhysicsOnce();
        EXPECT_NEAR(gull.rb->Velocity().y, velocity.y, 1e-4f) << "the force is given once";
        EXPECT_TRUE(gull.animator->IsInState("Fly"));
        // The loop walks a copy of the roots, so destroying objects cannot disturb it. Camera,
        // level and missions stay for the next case, while bird, helicopter and feathers go.
        for (GameObject* root : std::vector<GameObject*>(scene().Roots()))
            if (root->Name() != "Main Camera" && root->Name() != "Level" &&
                root->Name() != "Missions")
                Destroy(*root);
        Step();
    }
}

TEST_F(SeagullTest, ItsLeapHurtsTheHelicopterItHits) {
    Floating({});
    PlayerLogic& helicopter = Helicopter({20.f, 0.f});
    StepSeconds(0.6);  // past the helicopter's immunity after spawning
    // On the 45-degree line of its leap.
    helicopter.transform().SetPosition({2.5f, 2.5f});
    const int health = helicopter.health;
    ASSERT_GT(health, 0);
    StepSeconds(1.0);
    EXPECT_EQ(helicopter.health, health - 1);
    EXPECT_EQ(CountNamed(FEATHERS), 1) << "and loses a few feathers";
}

TEST_F(SeagullTest, SleepsThroughAHelicopterAtTheAttackDistanceOrWhileTheLevelIsNotRunning) {
    Seagull& gull = Floating({});
    // Exactly five units is still out of reach; the helicopter must be nearer than that.
    PlayerLogic& helicopter = Helicopter({5.f, 0.f});
    Step(30);
    EXPECT_EQ(gull.state, State::SLEEP);
    // At one unit only the paused level can keep the bird asleep.
    helicopter.transform().SetPosition({1.f, 0.f});
    level->levelState = LevelConfig::LevelState::PAUSED;
    const float asleep = gull.stateTime;
    Step(30);
    EXPECT_EQ(gull.state, State::SLEEP);
    EXPECT_EQ(gull.stateTime, asleep) << "not even its clock runs";
    level->levelState = LevelConfig::LevelState::RUNNING;
    Step();
    EXPECT_EQ(gull.state, State::ATTACK);
}

TEST_F(SeagullTest, RestsFourSecondsThenSleepsAgainAndReportsOneSurvivedAttackPerBird) {
    Seagull& gull = Floating({});
    // Below to the side: the leap goes up past it.
    PlayerLogic& helicopter = Helicopter(BELOW_RIGHT);
    UntilLeapt(gull);
    StepSeconds(3.9);
    EXPECT_EQ(gull.state, State::IDLE);
    EXPECT_EQ(log->Count("SEAGULL_ATTACK_SURVIVED"), 0);
    // The helicopter leaves before the four seconds are over, otherwise the bird would attack
    // again instead of staying asleep.
    helicopter.transform().SetPosition({20.f, 0.f});
    // This brings the rest to 4.1 s. The report comes when the rest ends, not when the leap
    // misses.
    StepSeconds(0.2);
    EXPECT_EQ(gull.state, State::SLEEP);
    EXPECT_TRUE(gull.animator->IsInState("Sleep"));
    EXPECT_EQ(log->Count("SEAGULL_ATTACK_SURVIVED"), 1);
    // Back in reach: it leaps again, but has reported already.
    BackOnItsLedge(gull);
    helicopter.transform().SetPosition(BELOW_RIGHT);
    Step();
    EXPECT_EQ(gull.state, State::ATTACK);
    // The second attack and its rest run to the end, so a second report would have shown by now.
    StepSeconds(4.5);
    EXPECT_EQ(log->Count("SEAGULL_ATTACK_SURVIVED"), 1);
    EXPECT_FALSE(helicopter.IsDead());
}

TEST_F(SeagullTest, AnAttackEndingWithTheHelicopterDeadReportsNothingAndALaterOneStillCan) {
    Seagull& gull = Floating({});
    PlayerLogic& helicopter = Helicopter(BELOW_RIGHT);
    UntilLeapt(gull);
    // Death is set by hand and lasts past the end of the rest, the moment at which the bird
    // decides whether the attack was survived.
    helicopter.state = PlayerLogic::PlayerState::DEAD;
    StepSeconds(4.1);
    EXPECT_FALSE(gull.survived);
    EXPECT_EQ(log->Count("SEAGULL_ATTACK_SURVIVED"), 0);
    helicopter.state = PlayerLogic::PlayerState::IDLE;
    BackOnItsLedge(gull);
    // Covers waking, leaping and the whole rest, this time with a living helicopter. The failed
    // first attempt must not have used up the single report.
    StepSeconds(4.6);
    EXPECT_TRUE(gull.survived);
    EXPECT_EQ(log->Count("SEAGULL_ATTACK_SURVIVED"), 1);
}

TEST_F(SeagullTest, WithoutAHelicopterNothingHappensButTheHitCooldownRunsDown) {
    Seagull& gull = Floating({});
    Collider2D& ground = *Wall({0.f, -3.f}, {4.f, 1.f}).GetComponent<Collider2D>();
    // The knock sets the cooldown to one second, so half a second later about 0.5 is left,
    // although the state clock has not moved.
    Bump(gull, ground, 1.f);
    StepSeconds(0.5);
    EXPECT_EQ(gull.state, State::SLEEP);
    EXPECT_EQ(gull.stateTime, 0.f);
    EXPECT_NEAR(gull.collisionCooldownTimer, 0.5f, 0.02f);
}

TEST_F(SeagullTest, BumpsWithinTheCooldownMakeOnePuffAndTriggerZonesNone) {
    Seagull& gull = Floating({});
    Helicopter({20.f, 0.f});
    Collider2D& ground = *Wall({0.f, -3.f}, {4.f, 1.f}).GetComponent<Collider2D>();
    Collider2D& zone = *Wall({0.f, 3.f}, {4.f, 1.f}, true).GetComponent<Collider2D>();
    Step();
    Bump(gull, ground, 1.f);
    EXPECT_TRUE(gull.audioSource->IsPlaying()) << "a hit sound";
    // Four knocks six frames apart end 0.4 s after the first, well within the one-second cooldown.
    for (int bump = 0; bump < 4; ++bump) {
        Step(6);
        // The source is silenced first, so a playing sound afterwards could only come from the new
        // knock.
        gull.audioSource->Stop();
        Bump(gull, ground, 1.f);
        EXPECT_FALSE(gull.audioSource->IsPlaying()) << "no sound within the cooldown";
    }
    EXPECT_EQ(CountNamed(FEATHERS), 1);
    // Now 1.1 s after the first knock, so the cooldown is over and only the trigger flag can hold
    // the feathers back.
    StepSeconds(0.7);
    Bump(gull, zone, 1.f);
    EXPECT_EQ(CountNamed(FEATHERS), 1) << "a trigger zone rustles no feathers";
    EXPECT_NEAR(gull.collisionCooldownTimer, 1.f, 1e-6f) << "but it still starts the cooldown";
    // Lets the cooldown started by the zone run out. The first puff is then about 2.2 s old and
    // still there, hence two.
    StepSeconds(1.1);
    Bump(gull, ground, 1.f);
    EXPECT_EQ(CountNamed(FEATHERS), 2);
    StepSeconds(5.1);
    EXPECT_EQ(CountNamed(FEATHERS), 0) << "feathers clear away after 5 s";
}

TEST_F(SeagullTest, SleepingItYellsAtWholeSecondGapsOfSixToElevenButNeverOverItsOwnSound) {
    Seagull& gull = Floating({});
    Helicopter({20.f, 0.f});
    EXPECT_EQ(gull.nextYell, std::round(gull.nextYell));
    EXPECT_GE(gull.nextYell, 6.f);
    EXPECT_LE(gull.nextYell, 11.f);
    for (int yell = 0; yell < 4; ++yell) {
        const float due = gull.nextYell;
        // A new due time shows that the bird has yelled. Twelve seconds of frames outlast the
        // longest gap of eleven.
        for (int frame = 0; frame < 60 * 12 && gull.nextYell == due; ++frame) Step();
        EXPECT_GT(gull.stateTime, due);
        EXPECT_TRUE(gull.audioSource->IsPlaying());
        // The next yell is set from the state clock at the moment of yelling, so the gap is whole
        // even though the due time itself need not be.
        const float gap = gull.nextYell - gull.stateTime;
        EXPECT_EQ(gap, std::round(gap));
        EXPECT_GE(gap, 6.f);
        EXPECT_LE(gap, 11.f);
    }
    // A long sound on its source holds the next yell back.
    gull.audioSource->clip = SoundRef("HelicopterEngine");
    // Looping keeps the source busy for the whole wait.
    gull.audioSource->loop = true;
    gull.audioSource->Play();
    const float held = gull.nextYell;
    // Longer than any gap, so a yell falls due in this time and has to be held back.
    StepSeconds(12.0);
    EXPECT_EQ(gull.nextYell, held);
}

TEST_F(SeagullTest, AnExplosionKnocksItOutForGoodAndCountsOnce) {
    Seagull& gull = Floating({});
    PlayerLogic& helicopter = Helicopter({20.f, 0.f});
    Step();
    EffectReceiver::Send(gull.gameObject(), EffectMessage::EXPLOSION);
    EffectReceiver::Send(gull.gameObject(), EffectMessage::EXPLOSION);
    EXPECT_EQ(gull.state, State::NEUTRALIZED);
    EXPECT_FALSE(gull.rb->FreezeRotation()) << "it tumbles";
    EXPECT_EQ(log->Count("NEUTRALIZE_SEAGULL"), 1);
    // Well within reach, where a sleeping bird would attack.
    helicopter.transform().SetPosition({1.f, 0.f});
    Step(5);
    EXPECT_TRUE(gull.animator->IsInState("Burnt"));
    EXPECT_EQ(gull.state, State::NEUTRALIZED) << "no more leaps";
}

}  // namespace
}  // namespace rotavo::test
