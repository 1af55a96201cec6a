/*
 * Drives a helicopter through hits, collisions, sinking, electromagnetic stalls and death, and
 * checks its health, effects, wreckage and armour icons. The fixture writes the armour level to
 * the globally selected model first, then builds the helicopter and runs one frame before handing
 * it over. Damage arrives in three ways: by TakeDamage directly, by a hand-made contact passed to
 * OnCollisionEnter2D, and in one test by real physics. Two timers limit it, the flash after a hit
 * and the collision cool-down, so tests wait them out or set them by hand.
 */
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/ArmorIndicator.h"
#include "helicopter/HelicopterTest.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/StatsUtil.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = PlayerLogic::PlayerState;

constexpr const char* SPARKS = "Helicopter/Sparks";
constexpr const char* EXPLOSION = "Helicopter/Explosion";

class DamageTest : public HelicopterTest {
protected:
    // A helicopter of the selected model with its armour, the real effects and a smoke emitter.
    PlayerLogic& ArmouredHelicopter(int armor, Vector2 position = {0.f, 2.f}) {
        // Written before the helicopter exists, so the level is in place whenever start-up derives
        // maxHealth from it. Armour 3 gives 4 points of health.
        GlobalPlayerState::Instance().SelectedRotavo().Armor = armor;
        PlayerLogic& helicopter = MakeHelicopter(position);
        helicopter.sparksParticleSystem.SetPath(SPARKS);
        helicopter.explosionEffect.SetPath(EXPLOSION);
        GameObject& smoke = GameObject::Create(scene(), "Smoke", &helicopter.transform());
        // The emitter stays silent until told to play, so a playing emitter in HealthTest can only
        // be the result of damage.
        smoke.AddComponent<ParticleEmitter>().playOnAwake = false;
        // Callers read health and maxHealth straight away, without stepping first, so start-up has
        // to be over when this returns.
        Step();
        return helicopter;
    }

    // A contact between the helicopter's collider and `other` at `speed`, with one point.
    void Hit(PlayerLogic& helicopter, GameObject& other, float speed) {
        // The collision holds only a view of this local point. That is enough because the callback
        // runs and returns before the point goes out of scope.
        ContactPoint2D point;
        point.point = {0.5f, 2.f};
        Collision2D collision{*other.GetComponent<Collider2D>(),
                              *helicopter.GetComponent<Collider2D>(),
                              other.GetComponent<Rigidbody2D>(),
                              helicopter.RigidBody(),
                              Vector2(speed, 0.f),
                              std::span<const ContactPoint2D>(&point, 1)};
        // Calling the callback directly bypasses the simulation, which gives the test the exact
        // relative speed, down to 3.0 against 3.01.
        helicopter.OnCollisionEnter2D(collision);
    }

    // Placed five units to the side of the default start, so that contacts come from Hit and not
    // from the simulation. Without a body, Hit passes a null rigidbody for the obstacle, as for
    // plain scenery.
    GameObject& Obstacle(const char* name = "Wall", bool withBody = false) {
        GameObject& wall = GameObject::Create(scene(), name);
        wall.transform().SetPosition({5.f, 2.f});
        wall.AddComponent<BoxCollider2D>();
        if (withBody) wall.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        return wall;
    }
};

// What a helicopter must look like right after one hit, before any further frame runs.
struct HitOutcome {
    int health;
    bool sparks;
    bool smoking;
    bool dead;
};

// The list needs armor + 1 entries, one per point of health, because the test expects an explosion
// once it has been worked through.
struct ArmorCase {
    int armor;
    std::vector<HitOutcome> afterEachHit;
};

class HealthTest : public DamageTest, public ::testing::WithParamInterface<ArmorCase> {};

TEST_P(HealthTest, EachHitTakesAPointSparksBelowThreeQuartersSmokesBelowHalfAndTheLastKills) {
    const ArmorCase& c = GetParam();
    PlayerLogic& helicopter = ArmouredHelicopter(c.armor);
    EXPECT_EQ(helicopter.maxHealth, 1 + c.armor);
    EXPECT_EQ(helicopter.health, 1 + c.armor);
    for (size_t i = 0; i < c.afterEachHit.size(); ++i) {
        const HitOutcome& expected = c.afterEachHit[i];
        helicopter.TakeDamage();
        EXPECT_EQ(helicopter.health, expected.health) << "hit " << i + 1;
        EXPECT_EQ(helicopter.sparks, expected.sparks) << "hit " << i + 1;
        EXPECT_EQ(helicopter.smoking, expected.smoking) << "hit " << i + 1;
        EXPECT_EQ(helicopter.IsDead(), expected.dead) << "hit " << i + 1;
        // Leaving this out would make the next TakeDamage fall into the flash and be dropped, and
        // every later row would be off by one.
        StepSeconds(0.3);  // past the flash
    }
    // Counted 0.3 s after the last hit, while the effect is still in the scene; it removes itself
    // later.
    EXPECT_EQ(CountNamed("Explosion"), 1) << "health spent: the helicopter explodes";
    EXPECT_TRUE(helicopter.gameObject().GetComponentInChildren<ParticleEmitter>()->IsPlaying())
        << "and smokes";
}

// With armour 2 there are 3 points. The first hit leaves 2/3, under three quarters but over half,
// so sparks only; the second leaves 1/3, so smoke as well; the third leaves 0 and kills. With
// armour 0 the single hit goes from 1 to 0 and sets all three flags at once.
INSTANTIATE_TEST_SUITE_P(Armor, HealthTest,
                         ::testing::Values(ArmorCase{0, {{0, true, true, true}}},
                                           ArmorCase{2,
                                                     {{2, true, false, false},
                                                      {1, true, true, false},
                                                      {0, true, true, true}}}));

// Health runs 4, 3, 3, 1: the first hit counts, the one at 0.2 s is dropped and logged, and the
// one at 0.3 s takes two points in one call.
TEST_F(DamageTest, TheFlashAfterAHitDropsFurtherHitsForAQuarterSecond) {
    PlayerLogic& helicopter = ArmouredHelicopter(3);
    LogCapture log;
    helicopter.TakeDamage();
    StepSeconds(0.2);
    EXPECT_GT(helicopter.flashAmount, 0.f);
    helicopter.TakeDamage();
    EXPECT_EQ(helicopter.health, 3) << "two explosions within 0.25 s take one point";
    EXPECT_EQ(log.Count("Rotavo flashing, not taking damage"), 1);
    StepSeconds(0.1);
    EXPECT_EQ(helicopter.flashAmount, 0.f);
    helicopter.TakeDamage(2);
    EXPECT_EQ(helicopter.health, 1);
    EXPECT_EQ(log.Count("Rotavo taking 2 damage"), 1);
}

TEST_F(DamageTest, ACollisionHurtsOnlyAboveTheSpeedAndOnceInHalfASecond) {
    PlayerLogic& helicopter = ArmouredHelicopter(4);
    GameObject& wall = Obstacle();
    struct Knock {
        float speed;
        float secondsBefore;  // since the last damaging knock
        int health;
    };
    // Health starts at 5. The rows build on each other: a knock that does no harm repeats the
    // health of the row before.
    const std::vector<Knock> knocks = {
        {3.f, 1.f, 5},     // exactly the threshold: no harm
        {3.01f, 1.f, 4},   // just above
        {3.01f, 0.4f, 4},  // within the cool-down
        {10.f, 0.51f, 3},  // past it
    };
    for (const Knock& knock : knocks) {
        // Setting the timer replaces waiting. The flash is cleared as well, since it would drop a
        // hit by itself and hide what the cool-down does.
        helicopter.damageTimer = knock.secondsBefore;
        helicopter.flashAmount = 0.f;
        Hit(helicopter, wall, knock.speed);
        EXPECT_EQ(helicopter.health, knock.health)
            << knock.speed << " after " << knock.secondsBefore;
    }
    // No frame runs inside the loop, so all four effects are still there to be counted, including
    // those of the knocks that did no damage.
    EXPECT_EQ(CountNamed("Sparks"), 4) << "every contact throws sparks, soft ones too";
}

TEST_F(DamageTest, FlyingHardIntoAWallKillsAnUnarmouredHelicopterAndLeavesItsWreck) {
    PlayerLogic& helicopter = ArmouredHelicopter(0);
    // The fuselage's own collider moves to its wreck in the middle of the contact callbacks.
    GameObject& fuselage = helicopter.transform().Find("Body")->gameObject();
    fuselage.AddComponent<BoxCollider2D>();
    // At 8 units a second the three units to the wall take at most 0.375 s, which fits in the half
    // second simulated below. The speed is well over the damage threshold of 3.
    Obstacle().transform().SetPosition({3.f, 2.f});
    // Puts the cool-down in the past, so the very first contact counts and takes the only point of
    // health.
    helicopter.damageTimer = 1.f;
    BodyOf(helicopter).SetVelocity({8.f, 0.f});
    StepSeconds(0.5);
    EXPECT_TRUE(helicopter.IsDead());
    EXPECT_GE(CountNamed("Sparks"), 1);
    EXPECT_EQ(CountNamed("Explosion"), 1);
    EXPECT_NE(fuselage.GetComponent<Rigidbody2D>(), nullptr);
    // The collider must belong to the wreck's new body and no longer to the helicopter's, although
    // the change happened during a contact callback.
    EXPECT_EQ(fuselage.GetComponent<BoxCollider2D>()->AttachedRigidbody(),
              fuselage.GetComponent<Rigidbody2D>());
}

TEST_F(DamageTest, AFastPickupResetsTheCoolDownWithoutHarm) {
    PlayerLogic& helicopter = ArmouredHelicopter(1);
    GameObject& coin = Obstacle("Coin", true);
    // The layer is what marks the coin as a pickup; in speed and shape the contact is like one
    // with a wall.
    coin.SetLayer(Layers::NameToLayer(Constants::LAYER_COLLECTIBLE));
    helicopter.damageTimer = 1.f;
    Hit(helicopter, coin, 8.f);
    EXPECT_EQ(helicopter.health, 2);
    EXPECT_EQ(helicopter.damageTimer, 0.f);
    // The same speed against a wall would normally cost a point, but the timer stands at 0 and has
    // not passed half a second.
    Hit(helicopter, Obstacle(), 8.f);
    EXPECT_EQ(helicopter.health, 2) << "the pickup started the cool-down";
}

TEST_F(DamageTest, TheLadderThePeopleAndTheHelicoptersOwnPartsNeverHurtIt) {
    PlayerLogic& helicopter = ArmouredHelicopter(1);
    GameObject& ladder = Obstacle("Ladder");
    ladder.SetTag(Constants::TAG_LADDER);
    GameObject& person = Obstacle("Person");
    person.SetTag("Ukko");
    // The rung has no tag of its own, only a parent tagged as ladder, so the check has to look
    // further than the object that was touched.
    GameObject& anchor = GameObject::Create(scene(), "Anchor");
    anchor.SetTag(Constants::TAG_LADDER);
    GameObject& rung = Obstacle("Rung");
    rung.transform().SetParent(&anchor.transform());
    GameObject& part = Obstacle("Part");
    part.SetLayer(Layers::NameToLayer(Constants::LAYER_PLAYER));
    for (GameObject* harmless : {&ladder, &person, &rung, &part}) {
        helicopter.damageTimer = 1.f;
        // Far above the threshold and past the cool-down, so only what the object is can spare the
        // helicopter.
        Hit(helicopter, *harmless, 20.f);
        EXPECT_EQ(helicopter.health, 2) << harmless->Name();
        // Unlike a pickup, these contacts leave the timer alone, so brushing the ladder gives no
        // protection from a wall touched next.
        EXPECT_EQ(helicopter.damageTimer, 1.f) << harmless->Name();
    }
    EXPECT_EQ(CountNamed("Sparks"), 0);
}

TEST_F(DamageTest, SinkingBelowTheFloorStallsAtOnceAndKillsASecondLaterWithoutAnExplosion) {
    PlayerLogic& helicopter = ArmouredHelicopter(2, {0.f, -4.f});
    EXPECT_EQ(helicopter.chopperMinY, PlayerLogic::DEFAULT_CHOPPER_MIN_Y);
    Step();  // the first physics step
    EXPECT_EQ(helicopter.state, State::STALLING);
    // 0.9 s is still inside the one-second stall and the 0.15 s after it lead past its end, which
    // brackets the moment of death.
    StepSeconds(0.9);
    EXPECT_EQ(helicopter.state, State::STALLING);
    StepSeconds(0.15);
    EXPECT_EQ(helicopter.state, State::DEAD);
    EXPECT_FALSE(helicopter.smoking);
    EXPECT_EQ(CountNamed("Explosion"), 0);
    EXPECT_EQ(helicopter.transform().Find("Body"), nullptr)
        << "the fuselage is wreckage all the same";
}

TEST_F(DamageTest, DeathLeavesTheFuselageAndTheLadderAsWreckageAndRemovesTheRest) {
    PlayerLogic& helicopter = MakeHelicopter({0.f, 2.f}, RigidbodyType2D::Dynamic, 1.5f);
    // No rungs are made here. The five children expected under the anchor later are built by the
    // helicopter from this template, which is why path and anchor are set before the first frame.
    helicopter.ladderRung.SetPath("Helicopter/LadderRung");
    GameObject& anchor =
        GameObject::Create(scene(), PlayerLogic::LADDER_NAME, &helicopter.transform());
    anchor.SetTag(Constants::TAG_LADDER);
    anchor.transform().SetLocalPosition({0.f, -0.4f});
    Transform& fuselage = *helicopter.transform().Find("Body");
    // Two children with different fates: the tail rotor must be gone from the wreck, while the one
    // named KEPT_WRECK_CHILD stays.
    GameObject::Create(scene(), "TailRotor", &fuselage);
    GameObject::Create(scene(), PlayerLogic::KEPT_WRECK_CHILD, &fuselage);
    Step();
    // Compared as a difference, because the counter need not start at zero.
    int deaths = StatsUtil::GetInt(StatsUtil::Stat::DEATHS);

    helicopter.Die();
    helicopter.Die();
    Step();
    EXPECT_EQ(StatsUtil::GetInt(StatsUtil::Stat::DEATHS), deaths + 1)
        << "a second death is ignored";
    int wreckage = Layers::NameToLayer(Constants::LAYER_WRECKAGE);
    EXPECT_EQ(fuselage.Parent(), nullptr);
    EXPECT_EQ(fuselage.gameObject().Layer(), wreckage);
    EXPECT_TRUE(fuselage.gameObject().CompareTag(GameObject::UNTAGGED));
    ASSERT_NE(fuselage.gameObject().GetComponent<Rigidbody2D>(), nullptr);
    // The wreck takes over the mass the helicopter was made with.
    EXPECT_FLOAT_EQ(fuselage.gameObject().GetComponent<Rigidbody2D>()->Mass(), 1.5f);
    ASSERT_EQ(fuselage.ChildCount(), 1);
    EXPECT_EQ(fuselage.GetChild(0)->gameObject().Name(), PlayerLogic::KEPT_WRECK_CHILD);

    EXPECT_EQ(anchor.transform().Parent(), nullptr);
    EXPECT_FALSE(helicopter.firstLadderJoint->Enabled()) << "the ladder falls free";
    ASSERT_EQ(anchor.transform().ChildCount(), 5);
    // The anchor and its last rung stand for the whole ladder: the change of layer and tag has to
    // reach down to the end.
    for (GameObject* part : {&anchor, &anchor.transform().GetChild(4)->gameObject()}) {
        EXPECT_EQ(part->Layer(), wreckage);
        EXPECT_TRUE(part->CompareTag(GameObject::UNTAGGED)) << "nobody grabs a wreck";
    }

    // The Ref turns false when its object is destroyed, so it can be asked after the removal, when
    // the plain reference must no longer be used.
    Ref<PlayerLogic> wreck(&helicopter);
    StepSeconds(4.9);
    EXPECT_TRUE(wreck);
    StepSeconds(0.2);
    EXPECT_FALSE(wreck) << "gone once the engine has wound down";
    EXPECT_NE(SceneManager::FindObjectOfType<Rigidbody2D>(), nullptr) << "the wreckage stays";
    EXPECT_EQ(anchor.transform().ChildCount(), 5);
}

struct EmpCase {
    const char* name;
    bool vulnerable;
    State before;
    State after;
};

class EmpTest : public DamageTest, public ::testing::WithParamInterface<EmpCase> {};

TEST_P(EmpTest, AnEmpStallsOnlyAFlyingVulnerableModel) {
    const EmpCase& c = GetParam();
    // Set before the helicopter is built, like the armour, so the model's setting is in place from
    // its first frame.
    GlobalPlayerState::Instance().SelectedRotavo().EMPVulnerable = c.vulnerable;
    PlayerLogic& helicopter = ArmouredHelicopter(0);
    if (c.before == State::STALLING) helicopter.Stalling();
    if (c.before == State::DEAD) helicopter.Die(false);
    // Half a second separates the outcomes: a stall that goes on shows a stateTime near 0.5, a
    // restarted one shows 0. It is also short enough that the one-second stall has not run out.
    StepSeconds(0.5);
    helicopter.ApplyEmpEffect();
    EXPECT_EQ(helicopter.state, c.after);
    if (c.before == State::STALLING) {
        EXPECT_GT(helicopter.stateTime, 0.4f) << "not prolonged";
    } else if (c.after == State::STALLING) {
        EXPECT_EQ(helicopter.stateTime, 0.f);
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmpTest,
    ::testing::Values(EmpCase{"Vulnerable", true, State::SPAWNED, State::STALLING},
                      EmpCase{"Immune", false, State::SPAWNED, State::SPAWNED},
                      EmpCase{"Stalling", true, State::STALLING, State::STALLING},
                      EmpCase{"Dead", true, State::DEAD, State::DEAD}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, TheArmourRowShowsOneIconPerLevelFilledForEachPointAboveOne) {
    GameObject& canvas = GameObject::Create(scene(), "Canvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& row = GameObject::Create(scene(), "Armor", &canvas.transform());
    std::vector<ui::Image*> icons;
    // Five icons for three armour levels, so that the surplus ones can be seen to be switched off.
    // They exist before the indicator is added.
    for (int i = 0; i < 5; ++i)
        icons.push_back(
            &GameObject::Create(scene(), "Icon", &row.transform()).AddComponent<ui::Image>());
    auto& indicator = row.AddComponent<ArmorIndicator>();
    // The sprite names serve as labels by which the lambda below tells a filled icon from an empty
    // one; a disabled icon reads as a dash.
    indicator.armorEnabledSprite.SetName("full");
    indicator.armorDisabledSprite.SetName("empty");

    PlayerLogic& helicopter = ArmouredHelicopter(3);
    auto shown = [&] {
        std::vector<std::string> names;
        for (ui::Image* icon : icons) names.push_back(icon->Enabled() ? icon->sprite.Name() : "-");
        return names;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"full", "full", "full", "-", "-"}));
    helicopter.TakeDamage();
    // Health went from 4 to 3, so 3 - 1 = 2 icons are filled and the third is empty. No frame runs
    // in between: the row is updated within TakeDamage.
    EXPECT_EQ(shown(), (std::vector<std::string>{"full", "full", "empty", "-", "-"}));
    EXPECT_EQ(indicator.armorValue, 2);
    indicator.UpdateArmor(0);
    EXPECT_EQ(indicator.armorValue, 2) << "below one point of health the row stays";
}

}  // namespace
}  // namespace rotavo::test
