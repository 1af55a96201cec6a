/*
 * Checks how a person runs between walls, reacts to knocks, to others in its way and to being
 * held, and how a figure's sprites are swapped for those of another sheet. Most running tests take
 * the person from its template and put it on a floor, with two trigger walls where it has to turn;
 * Watch then steps the game and records turns and reach. The holding test builds its runner by
 * hand, so that nothing but its own running moves it.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Constants.h"
#include "rescue/HumanRunning.h"
#include "rescue/ReSkinAnimation.h"
#include "rescue/RescueFixtures.h"
#include "support/EngineTest.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

class RunningAndSkinTest : public EngineTest {
protected:
    static constexpr float WALL_HALF_WIDTH = 0.1f;
    // Half of the 0.07 wide box that MakePerson makes, scaled by 5: 0.175.
    static constexpr float RUNNER_HALF_WIDTH = 0.035f * Human::FACING_SCALE;

    static GameObject& Wall(float x) {
        GameObject& wall = GameObject::Create("Edge");
        wall.SetLayer(Layers::NameToLayer(Constants::WALL));
        wall.transform().SetPosition({x, 0.6f});
        auto& box = wall.AddComponent<BoxCollider2D>();
        box.SetSize({2.f * WALL_HALF_WIDTH, 1.2f});
        // As a trigger the wall cannot stop anybody: a runner stays on the deck only by noticing
        // the wall and turning.
        box.SetIsTrigger(true);
        return wall;
    }

    static HumanRunning& Runner(float x) {
        Human& person = MakePerson({x, 0.45f});
        // Placed 0.05 * 5 = 0.25 ahead of the centre, which is beyond the body's edge at 0.175. As
        // a child it changes sides when the person is mirrored.
        GameObject::Create(HumanRunning::WALL_CHECK, &person.transform())
            .transform()
            .SetLocalPosition({0.05f, 0.f});
        auto& running = person.gameObject().AddComponent<HumanRunning>();
        running.constantSpeed = 1.5f;
        return running;
    }

    // The shipped running person, dropped just above the floor, with the helicopter far off to the
    // left so that the person goes through its standing logic too.
    static HumanRunning& TemplateRunner(float x) {
        // Only the first runner of a test creates the helicopter; later ones find it by its tag.
        if (!SceneManager::FindWithTag(Constants::TAG_PLAYER)) {
            GameObject& helicopter = GameObject::Create("Helicopter");
            helicopter.SetTag(Constants::TAG_PLAYER);
            helicopter.transform().SetPosition({-30.f, 5.f});
        }
        return TemplateInstance<HumanRunning>("Level/PersonRunning", {x, 0.55f});
    }

    // A stretch of deck between walls at -2 and 2; a runner on it may come no nearer to them than
    // touching distance.
    static constexpr float DECK_END = 2.f - WALL_HALF_WIDTH - RUNNER_HALF_WIDTH;
    static void Deck() {
        // The floor reaches far beyond both walls, so a runner that misses one runs on and shows
        // up in the measured reach instead of falling.
        MakeGround(0.f);
        Wall(-2.f);
        Wall(2.f);
    }

    // The times at which the runner turned, and how far it got, over `seconds`.
    struct Run {
        std::vector<double> turns;
        // Starting from the opposite infinities, the first position replaces both.
        float lowest = INFINITY, highest = -INFINITY;
    };
    Run Watch(const HumanRunning& runner, double seconds) {
        Run run;
        const double start = Time::Elapsed();
        // Read before the first step, so that a turn in the very first frame counts too.
        float heading = runner.direction.x;
        while (Time::Elapsed() < start + seconds) {
            Step();
            const float x = runner.transform().Position().x;
            run.lowest = std::min(run.lowest, x);
            run.highest = std::max(run.highest, x);
            if (runner.direction.x != heading) run.turns.push_back(Time::Elapsed() - start);
            // Remembers the heading of each frame, so that a turn is recorded once and not in
            // every frame after it.
            heading = runner.direction.x;
        }
        return run;
    }
};

TEST_F(RunningAndSkinTest, ARunnerRunsToTheWallAheadTurnsAndComesBack) {
    Deck();
    HumanRunning& runner = TemplateRunner(0.f);
    // Set up after the template has been built, so that only what is logged while running counts.
    LogCapture log;
    auto& body = *runner.GetComponent<Rigidbody2D>();
    Step();
    const float speed = runner.constantSpeed;

    const Run run = Watch(runner, 6.0);
    ASSERT_GE(run.turns.size(), 2u) << "back and forth";
    // At 1.2 units a second the way from 0 to the wall takes at most about 1.4 s, and the 3.45
    // units back about 2.9 s more, so both limits leave some room.
    EXPECT_LT(run.turns[0], 2.0) << "reached the right-hand wall";
    EXPECT_LT(run.turns[1], 5.0) << "came back to the left-hand one";
    // The limit is 2 - 0.1 - 0.175 = 1.725, where the body's edge would touch the wall.
    EXPECT_LT(run.highest, DECK_END);
    EXPECT_GT(run.lowest, -DECK_END);
    EXPECT_NEAR(body.Velocity().Length(), speed, 0.02f);
    // The product is positive when the x scale and the heading have the same sign, so the check
    // fits either direction.
    EXPECT_GT(runner.transform().LocalScale().x * runner.direction.x, 0.f)
        << "it looks where it runs, not at the helicopter";
    EXPECT_EQ(log.Text(), "") << "nothing logged step by step";
}

TEST_F(RunningAndSkinTest, ARunnerKnockedTheOtherWayRunsOnThatWayAndTurnsAtThatWall) {
    Deck();
    HumanRunning& runner = TemplateRunner(0.f);
    StepSeconds(0.5);
    ASSERT_GT(runner.direction.x, 0.f);
    runner.GetComponent<Rigidbody2D>()->SetVelocity({-4.f, 1.f});

    const Run run = Watch(runner, 3.5);
    // The knock itself counts as the first turn and the left-hand wall as the second.
    ASSERT_GE(run.turns.size(), 2u);
    EXPECT_LT(run.turns[0], 0.1) << "runs the way it was sent";
    EXPECT_GT(run.lowest, -DECK_END);
    // At running speed, 3.5 s are enough to reach the left-hand wall but not to cross the deck
    // again, so the runner is still on its way to the right.
    EXPECT_GT(runner.direction.x, 0.f) << "turned back at the left-hand wall";
}

TEST_F(RunningAndSkinTest, RunnersPassEachOtherAndThePeopleStandingInTheirWay) {
    Deck();
    HumanRunning& right = TemplateRunner(-1.f);
    HumanRunning& left = TemplateRunner(1.f);
    // Runners head right by default, so this one is turned before its first frame.
    left.direction = {-1.f, 0.f};
    Human& standing = MakePerson({0.3f, 0.45f});
    // 2 s at 1.2 units a second make 2.4 units: from -1 the runner gets to about 1.4, past the
    // other runner and the standing person but not yet to the wall.
    StepSeconds(2.0);
    EXPECT_GT(right.transform().Position().x, 1.f);
    EXPECT_LT(left.transform().Position().x, -1.f);
    EXPECT_NEAR(standing.transform().Position().x, 0.3f, 0.01f) << "nobody is shoved along";
}

// Standing on the deck, a runner's velocity has no heading of its own and its feet grip harder
// than its push.
TEST_F(RunningAndSkinTest, ARunnerAtRestSetsOffTheWayItRuns) {
    struct Case {
        const char* what;
        Vector2 direction;
        float constantSpeed;
        float x;  // after a second
    };
    const Case cases[] = {
        {"to the right", {1.f, 0.f}, 1.2f, 1.f},
        {"to the left", {-1.f, 0.f}, 1.2f, -1.f},
        {"without speed it stands", {1.f, 0.f}, 0.f, 0.f},
    };
    MakeGround(0.f);
    for (const Case& c : cases) {
        HumanRunning& runner = TemplateRunner(0.f);
        runner.direction = c.direction;
        runner.constantSpeed = c.constantSpeed;
        StepSeconds(1.0);
        const Vector2 velocity = runner.GetComponent<Rigidbody2D>()->Velocity();
        // A velocity of zero has no direction, and dividing by its length would give NaN, which
        // would then spread to the position.
        EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y)) << c.what;
        EXPECT_NEAR(runner.transform().Position().x, c.x, 0.2f) << c.what;
        // The next runner starts at the same place, so this one is removed and a frame passes
        // first.
        Destroy(runner.gameObject());
        Step();
    }
}

TEST_F(RunningAndSkinTest, AHeldRunnerStopsRunning) {
    HumanRunning& runner = Runner(0.f);
    auto& body = *runner.GetComponent<Rigidbody2D>();
    // There is no floor here; without gravity the whole velocity comes from running.
    body.SetGravityScale(0.f);
    Step(5);
    // Makes sure that the person really ran before, as otherwise standing still at the end would
    // prove nothing.
    ASSERT_GT(body.Velocity().Length(), 1.f);
    runner.GetComponent<Human>()->Grab();
    // Stopped by hand after the grab, so any speed after the next frame could only come from
    // running again.
    body.SetVelocity({});
    Step();
    EXPECT_EQ(body.Velocity().Length(), 0.f);
}

TEST_F(RunningAndSkinTest, TheLookSwapsEachPartForTheSameNamedSpriteOfItsSheet) {
    GameObject& figure = GameObject::Create("Figure");
    // The skin belongs to the parent and works on the sprites of its children.
    auto& skin = figure.AddComponent<ReSkinAnimation>();
    auto& head = GameObject::Create("Head", &figure.transform()).AddComponent<SpriteRenderer>();
    head.SetSprite("Characters/BasicGreen/Head");
    auto& rags = GameObject::Create("Rags", &figure.transform()).AddComponent<SpriteRenderer>();
    rags.SetSprite("Characters/Effects/Rags");
    // Hidden, as a person's rags are until they are needed.
    rags.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(head.GetSprite()->Name(), "Characters/BasicGreen/Head") << "no look chosen yet";

    // Only the sheet part of the name changes: the last part, Head, is looked up in the new sheet.
    skin.spriteSheetName = "Santa";
    Step();
    EXPECT_EQ(head.GetSprite()->Name(), "Characters/Santa/Head");
    // A part that the sheet does not have keeps its sprite instead of going blank.
    EXPECT_EQ(rags.GetSprite()->Name(), "Characters/Effects/Rags") << "the sheet has none";
    // A second change starts from a sprite that has already been swapped, which works because the
    // part's name is the same in each sheet.
    skin.spriteSheetName = "Vip";
    Step();
    EXPECT_EQ(head.GetSprite()->Name(), "Characters/Vip/Head");
}

}  // namespace
}  // namespace rotavo::test
