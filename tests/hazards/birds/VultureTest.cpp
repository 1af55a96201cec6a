/*
 * Checks the vulture's dive, its braked glide down to sleep, and its reactions to effects and
 * knocks. A dive needs a helicopter within reach and no solid collider between the two; it starts
 * with a single impulse, then drag is raised in two stages until the bird lands. Several tests
 * switch off gravity or the glide force, so that the one push under test shows up alone in the
 * velocity.
 */
#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "hazards/birds/BirdTest.h"
#include "hazards/birds/Vulture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = Vulture::VultureState;

constexpr const char* VULTURE = "Hazards/Birds/Vulture";
constexpr const char* FEATHERS = "Vulture Feathers";

class VultureTest : public BirdTest {
protected:
    Vulture& Floating(Vector2 position) {
        Vulture& vulture = TemplateInstance<Vulture>(VULTURE, position);
        vulture.GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
        // The bird runs one frame before the test adds a helicopter or changes its fields.
        Step();
        return vulture;
    }
    static Rigidbody2D& BodyOf(const Vulture& vulture) { return *vulture.rigidBody; }
};

TEST_F(VultureTest, DivesOnlyAtAHelicopterInReachAndInClearSight) {
    struct Case {
        const char* what;
        Vector2 helicopter;
        bool wall;
        bool triggerZone;
        State state;
    };
    // The first three cases share one distance, so only the obstacle decides between them. The
    // last lies just beyond the vulture's reach.
    for (Case c : {Case{"in reach, in sight", {4.f, 0.f}, false, false, State::ATTACK},
                   Case{"behind a wall", {4.f, 0.f}, true, false, State::SLEEP},
                   Case{"behind a trigger zone", {4.f, 0.f}, false, true, State::ATTACK},
                   Case{"out of reach", {5.6f, 0.f}, false, false, State::SLEEP}}) {
        SCOPED_TRACE(c.what);
        Vulture& vulture = Floating({});
        Helicopter(c.helicopter);
        // The box spans x from 1.85 to 2.15 and crosses the straight line to the helicopter.
        // Solid, it blocks the view; as a trigger, it does not.
        if (c.wall || c.triggerZone) Wall({2.f, 0.f}, {0.3f, 3.f}, c.triggerZone);
        Step(3);
        EXPECT_EQ(vulture.state, c.state);
        for (GameObject* root : std::vector<GameObject*>(scene().Roots()))
            if (root->Name() != "Main Camera" && root->Name() != "Level" &&
                root->Name() != "Missions")
                Destroy(*root);
        Step();
    }
}

TEST_F(VultureTest, TheDiveIsOneImpulseAlongTheAimedDirectionAndFacesTheTarget) {
    Vulture& vulture = Floating({});
    Helicopter({-3.f, -4.f});
    Step();
    ASSERT_EQ(vulture.state, State::ATTACK);
    // Unit direction (-0.6, -0.8) plus the template's upward aim.
    EXPECT_NEAR(vulture.attackDirection.x, -0.6f, 1e-5f);
    // The upward offset is added after normalising and the sum is not normalised again, so the
    // direction need not have length one.
    EXPECT_NEAR(vulture.attackDirection.y, -0.8f + vulture.attackOffset.y, 1e-5f);
    // An impulse changes velocity by force over mass, without the physics step as a factor.
    const Vector2 dive =
        vulture.attackDirection.XY() * (vulture.attackForce / BodyOf(vulture).Mass());
    EXPECT_NEAR(BodyOf(vulture).Velocity().x, dive.x, 1e-4f);
    EXPECT_NEAR(BodyOf(vulture).Velocity().y, dive.y, 1e-4f);
    EXPECT_FALSE(vulture.facingRight) << "it faces left from the start";
    Step();
    EXPECT_TRUE(vulture.animator->IsInState("Fly"));
}

TEST_F(VultureTest, BrakesAfterTheGlideDelayThenGlidesSwayingBackAndSleepsWhereItLands) {
    Vulture& vulture = Floating({});
    PlayerLogic& helicopter = Helicopter({4.f, 0.f});
    Step();
    ASSERT_EQ(vulture.state, State::ATTACK);
    EXPECT_TRUE(vulture.facingRight);
    // Taken far away so that the dive meets nothing and cannot be followed by another.
    helicopter.transform().SetPosition({100.f, 0.f});
    // The template's own delay is used, and the drag is sampled 0.05 s before and after it.
    // Braking begins while the bird still counts as attacking.
    StepSeconds(vulture.glideDelay - 0.05);
    EXPECT_EQ(BodyOf(vulture).Drag(), 0.f);
    StepSeconds(0.1);
    EXPECT_EQ(BodyOf(vulture).Drag(), Vulture::BRAKE_DRAG);
    EXPECT_EQ(vulture.state, State::ATTACK);
    StepSeconds(0.5);
    EXPECT_EQ(vulture.state, State::GLIDING);
    EXPECT_EQ(BodyOf(vulture).Drag(), Vulture::GLIDE_DRAG);
    Step();
    EXPECT_FALSE(vulture.facingRight) << "it turns away from the dive";

    // Still and weightless, only the sway moves it: back the way it dived, left.
    BodyOf(vulture).SetVelocity({});
    vulture.glideForce = 0.f;
    StepSeconds(1.0);
    EXPECT_LT(BodyOf(vulture).Velocity().x, -0.05f);

    // Down onto a resting surface.
    vulture.GetComponent<Rigidbody2D>()->SetGravityScale(1.f);
    // The top of the floor lies one unit below the bird; the box is one unit high, so its centre
    // is half a unit lower.
    const float under = vulture.transform().Position().y - 1.f;
    Wall({vulture.transform().Position().x, under - 0.5f}, {6.f, 1.f});
    // Waits at most 240 frames for the landing to end the glide.
    for (int frame = 0; frame < 240 && vulture.state == State::GLIDING; ++frame) Step();
    EXPECT_EQ(vulture.state, State::SLEEP);
    EXPECT_EQ(BodyOf(vulture).Drag(), 0.f);
}

TEST_F(VultureTest, TheSwayFadesOutAfterEightySecondsOfGliding) {
    Vulture& vulture = Floating({});
    vulture.attackDirection = {1.f, 0.f, 0.f};
    vulture.glideForce = 0.f;
    BodyOf(vulture).SetDrag(0.f);
    // Enters the glide directly, without a dive, so the direction set above stands in for the
    // aimed one.
    vulture.Gliding();
    // Starting the glide applies its own drag, so it is cleared again. Without drag any remaining
    // push would build up in the velocity instead of being damped.
    BodyOf(vulture).SetDrag(0.f);
    // Jumps the clock to the point where the sway has faded to nothing.
    vulture.stateTime = 80.f;
    Step(30);
    EXPECT_NEAR(BodyOf(vulture).Velocity().x, 0.f, 1e-6f);
}

TEST_F(VultureTest, ExplosionsAndSawBladesKnockItOutAgainEachTime) {
    Vulture& vulture = Floating({});
    Helicopter({100.f, 0.f});
    EffectReceiver::Send(vulture.gameObject(), EffectMessage::EXPLOSION);
    EXPECT_EQ(vulture.state, State::NEUTRALIZED);
    EXPECT_FALSE(BodyOf(vulture).FreezeRotation());
    Step(2);
    EXPECT_TRUE(vulture.animator->IsInState("Burnt"));
    // Unlike a second explosion on a seagull, a blade still changes a bird that is already knocked
    // out, and each cut sheds feathers.
    EffectReceiver::Send(vulture.gameObject(), EffectMessage::SAWBLADE);
    EffectReceiver::Send(vulture.gameObject(), EffectMessage::SAWBLADE);
    EXPECT_EQ(vulture.state, State::NEUTRALIZED_FEATHERLESS);
    EXPECT_EQ(CountNamed(FEATHERS), 2) << "a second cut plucks it again";
    for (GameObject* root : scene().Roots()) {
        if (root->Name() == FEATHERS) {
            EXPECT_EQ(root->GetComponent<ParticleEmitter>()->emissionRate, 6.f);
        }
    }
    Step(2);
    EXPECT_TRUE(vulture.animator->IsInState("Featherless"));
    EXPECT_EQ(log->events.size(), 0u) << "vultures count for no mission";
}

TEST_F(VultureTest, OnlyHardAndSpacedOutKnocksCryAndShedFeathers) {
    Vulture& vulture = Floating({});
    Helicopter({100.f, 0.f});
    Collider2D& ground = *Wall({0.f, -3.f}, {4.f, 1.f}).GetComponent<Collider2D>();
    // Waits out the spacing between knocks, so that softness alone explains why the first one is
    // ignored.
    StepSeconds(1.1);
    Bump(vulture, ground, 3.f);
    EXPECT_EQ(CountNamed(FEATHERS), 0) << "too soft";
    // Follows at once: the soft knock did not start the spacing, and 3.5 is hard enough.
    Bump(vulture, ground, 3.5f);
    EXPECT_EQ(CountNamed(FEATHERS), 1);
    EXPECT_TRUE(vulture.audioSource->IsPlaying());
    StepSeconds(0.5);
    Bump(vulture, ground, 8.f);
    EXPECT_EQ(CountNamed(FEATHERS), 1) << "too soon after the last";
    // Now 1.1 s after the knock that counted, though only 0.6 s after the ignored one.
    StepSeconds(0.6);
    Bump(vulture, ground, 8.f);
    EXPECT_EQ(CountNamed(FEATHERS), 2);
}

}  // namespace
}  // namespace rotavo::test
