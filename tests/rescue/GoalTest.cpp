/*
 * Checks what happens when a person reaches the goal zone: the person is saved, coins are paid,
 * effects appear and the stage finishes once nobody with the people tag is left. A test first
 * calls RunningStage, which loads the stage and places the goal, then Arriving, which puts a
 * person into it, and then steps so that the contact is handled. Tests that need the stage to go
 * on add a bare object with that tag. Coins belong to a global player state, so they are compared
 * with a count read beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/Coin.h"
#include "level/CoinTextUpdater.h"
#include "level/ConstantSpawner.h"
#include "level/LevelSandbox.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "rescue/Goal.h"
#include "rescue/RescueFixtures.h"
#include "services/achievements/AchievementUtil.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;

class GoalTest : public LevelSandbox {
protected:
    // The effect templates have to be written before RunningStage points the goal at their paths.
    // The offset of 1 in the first one matters: with the goal at y 1 the spray must appear at y 2,
    // which the first test checks.
    GoalTest() {
        content.Write("templates/Effects/Coins.json", R"({"name": "Coins",
            "transform": {"position": [0, 1]},
            "components": [{"type": "ConstantSpawner", "spawnTemplate": "Effects/Coin",
                "baseSpawnTime": 0.1, "destroyWhenSpent": true}]})");
        content.Write("templates/Effects/Coin.json",
                      R"({"name": "Coin", "components": [{"type": "Coin"}]})");
        content.Write("templates/Effects/Confetti.json", R"({"name": "Confetti"})");
    }

    // A running stage whose generated people have all been taken care of, and a raft's goal.
    void RunningStage(int stage) {
        // The stage number is static and has to be set before LoadLevel, which builds the stage
        // from it.
        LevelConfig::levelNumber = stage;
        LoadLevel();
        EndCameraDrive();
        ASSERT_EQ(config().levelState, State::RUNNING);
        // People left with their tag would count as still waiting, and saving the test's own
        // person would then not finish the stage.
        for (GameObject* person : SceneManager::FindAllWithTag(Constants::TAG_PEOPLE))
            person->SetTag("Untagged");
        GameObject& zone = GameObject::Create(scene(), "Goal Zone");
        zone.transform().SetPosition({40.f, 1.f});
        zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
        Goal& goal = zone.AddComponent<Goal>();
        // Both effects are set before the first Step, so the goal has them from its first frame
        // on.
        goal.coinEffect.SetPath("Effects/Coins");
        goal.confettiEffect.SetPath("Effects/Confetti");
        Step();
        // The local variable of the same name hides the member, hence this->. The member keeps the
        // zone object, not its Goal component.
        this->goal = &zone;
    }

    // A person that lands in the goal on the next physics step.
    Human& Arriving() {
        Human& person = MakePerson({40.f, 6.f});
        // Without gravity the person stays 5 units above the goal, clear of it, during the frame
        // in which it starts.
        person.GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
        Step();
        // Moves the person straight to the goal's centre. Nothing is saved yet: the caller has to
        // step, and may change the person before that.
        person.transform().SetPosition({40.f, 1.f});
        return person;
    }

    static bool Triggered(AchievementEnum achievement) {
        const auto& all = AchievementUtil::Triggered();
        return std::find(all.begin(), all.end(), achievement) != all.end();
    }

    GameObject* goal = nullptr;
};

TEST_F(GoalTest, TheLastSaveOfStageThreePaysThreeCoinsAndFinishesTheStage) {
    RunningStage(3);
    // Read after the stage has loaded, so that only what the rescue pays is in the difference.
    const int coins = GlobalPlayerState::Instance().coins;
    Human& person = Arriving();
    Step();

    EXPECT_EQ(person.state, Human::HumanState::SAVED);
    EXPECT_TRUE(person.gameObject().CompareTag("Untagged"));
    // The person becomes a child of the goal and so goes wherever the raft goes.
    EXPECT_EQ(person.transform().Parent(), &goal->transform());
    EXPECT_FLOAT_EQ(person.transform().Position().x, 40.f);
    EXPECT_FALSE(person.GetComponent<Rigidbody2D>()) << "a passenger no longer moves by physics";
    EXPECT_EQ(GlobalPlayerState::Instance().coins, coins + 3);
    auto* spray = SceneManager::FindObjectOfType<ConstantSpawner>();
    ASSERT_NE(spray, nullptr);
    EXPECT_FLOAT_EQ(spray->transform().Position().y, 2.f) << "the template's offset over the goal";
    EXPECT_EQ(spray->spawnCount, 3) << "a coin flies to the counter for each coin paid";
    EXPECT_NE(goal->transform().Find("Confetti"), nullptr);
    // The saved person lost its tag and the others lost theirs in RunningStage, so nobody is left
    // to wait for.
    EXPECT_EQ(config().levelState, State::FINISHED);
}

TEST_F(GoalTest, ASevenCoinRescuePaysAtOnceWhileTheCounterCountsUpAsTheCoinsArrive) {
    RunningStage(7);
    // A bare object with the people tag is enough to keep the stage from finishing.
    GameObject::Create(scene(), "Someone still waiting").SetTag(Constants::TAG_PEOPLE);
    GameObject& text = GameObject::Create(scene(), Coin::COIN_TEXT_NAME);
    text.AddComponent<ui::Text>();
    CoinTextUpdater& counter = text.AddComponent<CoinTextUpdater>();
    // A frame for the counter to take over the current total before the rescue changes it.
    Step();
    const int before = GlobalPlayerState::Instance().coins;
    ASSERT_EQ(counter.coins, before);

    Arriving();
    Step();
    EXPECT_EQ(GlobalPlayerState::Instance().coins, before + 7) << "paid at once";
    while (SceneManager::FindObjectsOfType<Coin>().empty()) Step();
    // Taken in the frame in which the first coin is found, so the time measured below is that
    // coin's flight alone.
    const double firstSpawn = Time::Elapsed();
    // Starts with the value on display before any arrival; a size of 1 therefore means that no
    // coin has arrived yet.
    std::vector<int> shown{counter.coins};
    double firstArrival = 0.;
    // The limit of 600 frames ends the test even if a coin never arrives; the comparison below
    // then fails.
    for (int frame = 0; frame < 600 && counter.coins < before + 7; ++frame) {
        Step();
        // Only changes are recorded. If the counter jumped by two, a value would be missing from
        // the list.
        if (counter.coins == shown.back()) continue;
        if (shown.size() == 1) firstArrival = Time::Elapsed() - firstSpawn;
        shown.push_back(counter.coins);
    }
    std::vector<int> oneByOne;
    // Eight values, from the old total to the old total plus 7.
    for (int n = 0; n <= 7; ++n) oneByOne.push_back(before + n);
    EXPECT_EQ(shown, oneByOne);
    EXPECT_NEAR(firstArrival, 2.0, 0.05);
    EXPECT_EQ(text.GetComponent<ui::Text>()->text, std::to_string(before + 7));
}

TEST_F(GoalTest, NobodyIsSavedWhileTheLevelIsNotRunning) {
    RunningStage(1);
    // Set by hand after the stage has been running, so the goal and the person are otherwise just
    // as in a successful rescue.
    config().levelState = State::CONTINUE;
    const int coins = GlobalPlayerState::Instance().coins;
    Human& person = Arriving();
    // The rescues above need one step after arriving; three give a wrong one time to show.
    Step(3);
    EXPECT_NE(person.state, Human::HumanState::SAVED);
    EXPECT_TRUE(person.gameObject().CompareTag(Constants::TAG_PEOPLE));
    EXPECT_EQ(GlobalPlayerState::Instance().coins, coins);
    EXPECT_EQ(config().levelState, State::CONTINUE) << "no stage cleared after a crash";
    EXPECT_EQ(SceneManager::FindObjectOfType<ConstantSpawner>(), nullptr);
}

TEST_F(GoalTest, AchievementsTellADroppedPersonAndOneThatWasInTheSea) {
    struct Case {
        bool carried;
        bool wasInSea;
    };
    // The two achievements are independent: the first depends only on whether the person was held
    // on arrival, the second only on the earlier time in the sea. The third case gives the second
    // without the first.
    for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "carried " << c.carried << ", in the sea " << c.wasInSea);
        // The list is static and outlives a case, so an achievement of the previous one would
        // still be found.
        AchievementUtil::ClearTriggered();
        RunningStage(1);
        GameObject::Create(scene(), "Someone still waiting").SetTag(Constants::TAG_PEOPLE);
        Human& person = Arriving();
        person.hasBeenSubmerged = c.wasInSea;
        // Both facts must be in place before the next Step, in which the goal takes the person in.
        if (c.carried) person.Grab();
        Step();
        ASSERT_EQ(person.state, Human::HumanState::SAVED);
        EXPECT_EQ(Triggered(AchievementEnum::THREE_POINTER), !c.carried);
        EXPECT_EQ(Triggered(AchievementEnum::BAYWATCH), c.wasInSea);
        EXPECT_EQ(config().levelState, State::RUNNING) << "someone is still waiting";
    }
}

}  // namespace
}  // namespace rotavo::test
