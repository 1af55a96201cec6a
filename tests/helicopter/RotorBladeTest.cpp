/*
 * Wears a rotor blade down with simulated contacts and checks when the helicopter sparks, smokes
 * and finally dies. Blade builds the scene and remembers the helicopter and the bird, which Grind
 * then needs to report contacts straight to the blade. Grinding advances no frame, so the tests
 * call Step before they look at the helicopter.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "helicopter/HelicopterTest.h"
#include "helicopter/PotkuriScript.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The int parameter is the armour level. Plain TEST_F cases can share the fixture as long as they
// don't call GetParam.
class RotorBladeTest : public HelicopterTest, public ::testing::WithParamInterface<int> {
protected:
    PotkuriScript& Blade(int armor) {
        GlobalPlayerState::Instance().SelectedRotavo().Armor = armor;
        helicopter = &MakeHelicopter({0.f, 2.f});
        GameObject& rotor = GameObject::Create(scene(), "Rotor", &helicopter->transform());
        rotor.transform().SetLocalPosition({0.f, 0.4f});
        rotor.AddComponent<BoxCollider2D>().SetSize({1.5f, 0.06f});
        PotkuriScript& blade = rotor.AddComponent<PotkuriScript>();
        bird = &GameObject::Create(scene(), "Bird");
        bird->transform().SetPosition({0.5f, 2.5f});
        bird->AddComponent<Rigidbody2D>().SetGravityScale(0.f);
        bird->AddComponent<BoxCollider2D>();
        Step();
        return blade;
    }
    // One physics step of grinding contact with the bird.
    void Grind(PotkuriScript& blade, int steps = 1) {
        ContactPoint2D point;
        point.point = {0.5f, 2.4f};
        // The collision keeps a span over the local point, so both must live in the same scope.
        // The point lies at the blade's height, 2 + 0.4, and within its half width of 0.75.
        Collision2D collision{*bird->GetComponent<Collider2D>(),
                              *blade.GetComponent<Collider2D>(),
                              bird->GetComponent<Rigidbody2D>(),
                              helicopter->RigidBody(),
                              Vector2(),
                              std::span<const ContactPoint2D>(&point, 1)};
        for (int i = 0; i < steps; ++i) blade.OnCollisionStay2D(collision);
    }

    PlayerLogic* helicopter = nullptr;
    GameObject* bird = nullptr;
};

TEST_P(RotorBladeTest, ABladeBreaksAfterAQuarterSecondOfGrindingPerArmourLevel) {
    int armor = GetParam();
    PotkuriScript& blade = Blade(armor);
    float budget = 0.25f * static_cast<float>(1 + armor);
    EXPECT_FLOAT_EQ(blade.maxHealth, budget);
    // Armour 0 gives 0.25 s, or 12.5 steps of 0.02 s, rounded to 13: after 12 steps 0.01 s is left
    // and the blade holds. Armour 1 gives 25 steps, 24 of them ground first.
    int steps = static_cast<int>(std::lround(budget / Time::FIXED_DELTA_TIME));
    Grind(blade, steps - 1);
    Step();
    EXPECT_FALSE(helicopter->IsDead()) << "one step short of the budget";
    EXPECT_TRUE(helicopter->sparks);
    EXPECT_TRUE(helicopter->smoking);
    // Two steps rather than one go clearly past the budget, so rounding in the summed step times
    // can't decide the result.
    Grind(blade, 2);
    Step();
    EXPECT_TRUE(helicopter->IsDead());
    EXPECT_EQ(CountNamed("Explosion"), 0) << "this helicopter has no explosion effect";
}

INSTANTIATE_TEST_SUITE_P(Armor, RotorBladeTest, ::testing::Values(0, 1, 5));

TEST_F(RotorBladeTest, AWornBladeSparksThenSmokesAndThrowsWhatItTouchesUpwards) {
    PotkuriScript& blade = Blade(3);  // one second of grinding
    Grind(blade, 12);
    Step();
    EXPECT_FALSE(helicopter->sparks) << "76 % left";
    Grind(blade, 1);
    Step();
    EXPECT_TRUE(helicopter->sparks) << "74 % left";
    EXPECT_FALSE(helicopter->smoking);
    // 12 + 1 + 13 steps of 0.02 s use up 0.52 of the one second.
    Grind(blade, 13);
    Step();
    EXPECT_TRUE(helicopter->smoking) << "48 % left";
    EXPECT_GT(bird->GetComponent<Rigidbody2D>()->Velocity().y, 1.f);

    helicopter->Die(false);
    float left = blade.health;
    Grind(blade, 5);
    EXPECT_EQ(blade.health, left) << "a wreck's blades wear no further";
}

}  // namespace
}  // namespace rotavo::test
