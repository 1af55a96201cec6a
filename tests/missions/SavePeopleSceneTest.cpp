/*
 * Flies the first stage with the autopilot while the player holds a SavePeople mission, and
 * follows that mission from its reminder to its reward and on to the next stage's new one. The
 * fixture resets progress, fixes the random seed and loads the scene. StepUntil then runs frame by
 * frame and notes each mission panel it has not met before, so the test can compare the whole
 * sequence of texts. Panels are noted inside StepUntil alone, so stepping the engine in another
 * way could miss one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "helicopter/Autopilot.h"
#include "level/ConstantSpawner.h"
#include "level/LevelConfig.h"
#include "missions/Mission.h"
#include "missions/MissionCatalogue.h"
#include "missions/MissionPanel.h"
#include "missions/MissionProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/StatsUtil.h"
#include "progress/Timers.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;

// Ten simulated minutes at most.
constexpr int FRAME_CAP = 10 * 60 * 60;

// The oil rig as the game ships it, flown by the built-in pilot; the panels its mission display
// shows are written down as they appear, as "<panel> <footer>".
class SavePeopleSceneTest : public EngineTest {
protected:
    // The mission joins the list before the scene loads, so the stage finds it held and reminds of
    // it. The fixed seed keeps the flight repeatable, and the persistent scene keeps the autopilot
    // alive into stage 2.
    SavePeopleSceneTest() {
        GlobalPlayerState::ResetProgress();
        Timers::Reload();
        LevelConfig::levelNumber = 1;
        LevelConfig::levelData.clear();
        Random::Shared().Seed(7);
        Scene& persistent = SceneManager::PersistentScene();
        GameObject::Create(persistent, "Autopilot").AddComponent<Autopilot>();
        player().Missions().push_back(MissionCatalogue::CreateMission("SavePeople"));
        EXPECT_TRUE(SceneManager::LoadNow("testscene"));
    }
    // Static state outlives the fixture, and this test ends on stage 2.
    ~SavePeopleSceneTest() override { LevelConfig::levelNumber = 1; }

    static GlobalPlayerState& player() { return GlobalPlayerState::Instance(); }
    // With no current level it reports INITIALIZING, so waits for RUNNING simply go on while
    // scenes change.
    static State LevelState() {
        LevelConfig* level = LevelConfig::instance.Get();
        return level ? level->levelState : State::INITIALIZING;
    }
    // Returns quietly at the cap, so each wait that matters is followed by a check of its result.
    template <class Done>
    void StepUntil(Done done) {
        for (int frame = 0; frame < FRAME_CAP && !done(); ++frame) {
            Step();
            NotePanels();
        }
    }
    // Looks the display up each frame, since a new stage may bring a new one. A panel is noted
    // once, with the text it has on the first frame it is found; later changes to that text are
    // not recorded.
    void NotePanels() {
        auto* display = SceneManager::FindObjectOfType<MissionProgress>();
        if (!display) return;
        for (const Ref<MissionPanel>& panel : display->panels) {
            if (!panel || std::find(seen.begin(), seen.end(), panel) != seen.end()) continue;
            seen.push_back(panel);
            Transform* footer = panel->transform().Find("Footer");
            auto* text = footer ? footer->gameObject().GetComponent<ui::Text>() : nullptr;
            shown.push_back(panel->gameObject().Name() + " " + (text ? text->DisplayedText() : ""));
        }
    }

    // The coins the mission's spray on the helicopter throws.
    static int CoinSprayCoins() {
        GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
        // If the helicopter or its spray is absent the count is 0, so the test's check for 5 fails
        // instead of following a null pointer.
        auto* spray = helicopter ? helicopter->GetComponentInChildren<ConstantSpawner>() : nullptr;
        return spray ? spray->spawnCount : 0;
    }

    // Grows in step with shown: entry i here is the panel whose text is entry i there.
    std::vector<Ref<MissionPanel>> seen;
    std::vector<std::string> shown;
};

TEST_F(SavePeopleSceneTest, ThePilotsThirdRescueCompletesTheMissionAndItPays) {
    StepUntil([] { return LevelState() == State::RUNNING; });
    ASSERT_EQ(LevelState(), State::RUNNING);
    StepUntil([&] { return !shown.empty(); });
    EXPECT_EQ(shown, std::vector<std::string>{"MissionStatusPanel 0% DONE"})
        << "the first stage reminds of the mission held";

    // Rescues are counted from this baseline, so the waits below do not depend on the total the
    // stats start with.
    int savesBefore = StatsUtil::GetInt(StatsUtil::Stat::SAVES);
    auto saves = [&] { return StatsUtil::GetInt(StatsUtil::Stat::SAVES) - savesBefore; };
    // Stops on the frame of the second rescue, when the mission must still be held and only the
    // two rescue coins paid.
    StepUntil([&] { return saves() == 2; });
    ASSERT_EQ(saves(), 2);
    EXPECT_EQ(player().Missions().size(), 1u);
    EXPECT_EQ(player().coins, 2) << "one coin a rescue on stage 1";

    StepUntil([&] { return saves() == 3; });
    ASSERT_EQ(saves(), 3);
    EXPECT_EQ(player().coins, 3 + 5) << "three rescues and the mission's reward";
    EXPECT_TRUE(player().Missions().empty());
    EXPECT_EQ(player().LastMissionType, "SavePeople");
    EXPECT_EQ(LevelState(), State::FINISHED) << "the third was the stage's last person";
    EXPECT_EQ(CoinSprayCoins(), 5);
    // The panels may appear some frames after the rescue that causes them, hence another wait. One
    // rescue of three is shown as 33% and two as 67%, rounded; the third brings the completion
    // panel and not a status of 100%.
    StepUntil([&] { return shown.size() == 4; });
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "MissionStatusPanel 0% DONE", "MissionStatusPanel 33% DONE",
                         "MissionStatusPanel 67% DONE", "MissionCompletePanel REWARD: 5 COINS"}));

    // The next stage draws a new mission of another kind.
    StepUntil([] { return LevelConfig::levelNumber == 2 && LevelState() == State::RUNNING; });
    ASSERT_EQ(player().Missions().size(), 1u);
    EXPECT_NE(player().Missions()[0]->ClassName(), "SavePeople");
    StepUntil([&] { return shown.size() == 5; });
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.back(), "NewMissionPanel REWARD: 5 COINS");
}

}  // namespace
}  // namespace rotavo::test
