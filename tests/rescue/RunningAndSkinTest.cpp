#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Constants.h"
#include "rescue/HumanRunning.h"
#include "rescue/ReSkinAnimation.h"
#include "rescue/RescueFixtures.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class RunningAndSkinTest : public EngineTest {
protected:
    static GameObject& Wall(float x) {
        GameObject& wall = GameObject::Create("Edge");
        wall.SetLayer(Layers::NameToLayer(Constants::WALL));
        wall.transform().SetPosition({x, 0.6f});
        auto& box = wall.AddComponent<BoxCollider2D>();
        box.SetSize({0.2f, 1.2f});
        box.SetIsTrigger(true);
        return wall;
    }

    static HumanRunning& Runner(float x) {
        Human& person = MakePerson({x, 0.45f});
        GameObject::Create(HumanRunning::WALL_CHECK, &person.transform())
            .transform()
            .SetLocalPosition({0.05f, 0.f});
        auto& running = person.gameObject().AddComponent<HumanRunning>();
        running.constantSpeed = 1.5f;
        return running;
    }
};

TEST_F(RunningAndSkinTest, ARunnerKeepsItsSpeedAndTurnsBackAtTheWallAhead) {
    MakeGround(0.f);
    Wall(-2.f);
    Wall(2.f);
    // Far off to the left: the runner keeps facing it, whichever way it runs.
    GameObject& helicopter = GameObject::Create("Helicopter");
    helicopter.SetTag(Constants::TAG_PLAYER);
    helicopter.transform().SetPosition({-30.f, 5.f});
    HumanRunning& runner = Runner(0.f);
    auto& body = *runner.GetComponent<Rigidbody2D>();
    float lowest = 0.f, highest = 0.f;
    bool turnedLeft = false, turnedRight = false;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        const float x = body.Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        turnedLeft |= runner.direction.x < 0.f;
        turnedRight |= turnedLeft && runner.direction.x > 0.f;
    }
    EXPECT_TRUE(turnedLeft && turnedRight) << "back and forth";
    EXPECT_GT(lowest, -2.f);
    EXPECT_LT(highest, 2.f);
    EXPECT_NEAR(body.Velocity().Length(), 1.5f, 0.05f);
}

TEST_F(RunningAndSkinTest, AHeldRunnerStopsRunning) {
    HumanRunning& runner = Runner(0.f);
    auto& body = *runner.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    Step(5);
    ASSERT_GT(body.Velocity().Length(), 1.f);
    runner.GetComponent<Human>()->Grab();
    body.SetVelocity({});
    Step();
    EXPECT_EQ(body.Velocity().Length(), 0.f);
}

TEST_F(RunningAndSkinTest, TheLookSwapsEachPartForTheSameNamedSpriteOfItsSheet) {
    GameObject& figure = GameObject::Create("Figure");
    auto& skin = figure.AddComponent<ReSkinAnimation>();
    auto& head = GameObject::Create("Head", &figure.transform()).AddComponent<SpriteRenderer>();
    head.SetSprite("Characters/BasicGreen/Head");
    auto& rags = GameObject::Create("Rags", &figure.transform()).AddComponent<SpriteRenderer>();
    rags.SetSprite("Characters/Effects/Rags");
    rags.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(head.GetSprite()->Name(), "Characters/BasicGreen/Head") << "no look chosen yet";

    skin.spriteSheetName = "Santa";
    Step();
    EXPECT_EQ(head.GetSprite()->Name(), "Characters/Santa/Head");
    EXPECT_EQ(rags.GetSprite()->Name(), "Characters/Effects/Rags") << "the sheet has none";
    skin.spriteSheetName = "Vip";
    Step();
    EXPECT_EQ(head.GetSprite()->Name(), "Characters/Vip/Head");
}

}  // namespace
}  // namespace rotavo::test
