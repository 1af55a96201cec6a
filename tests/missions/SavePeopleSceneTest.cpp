#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helicopter/Autopilot.h"
#include "level/LevelConfig.h"
#include "missions/MissionCatalogue.h"
#include "missions/RecordingMissionDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ParticleEmitter.h"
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

// The oil rig as the game ships it, flown by the built-in pilot, with a mission display that
// outlives the stage reload.
class SavePeopleSceneTest : public EngineTest {
protected:
    SavePeopleSceneTest() {
        GlobalPlayerState::ResetProgress();
        Timers::Reload();
        LevelConfig::levelNumber = 1;
        LevelConfig::levelData.clear();
        Random::Shared().Seed(7);
        Scene& persistent = SceneManager::PersistentScene();
        GameObject::Create(persistent, "Autopilot").AddComponent<Autopilot>();
        display =
            &GameObject::Create(persistent, "Display").AddComponent<RecordingMissionDisplay>();
        player().Missions().push_back(MissionCatalogue::CreateMission("SavePeople"));
        EXPECT_TRUE(SceneManager::LoadNow("testscene"));
    }
    ~SavePeopleSceneTest() override { LevelConfig::levelNumber = 1; }

    static GlobalPlayerState& player() { return GlobalPlayerState::Instance(); }
    static State LevelState() {
        LevelConfig* level = LevelConfig::instance.Get();
        return level ? level->levelState : State::INITIALIZING;
    }
    template <class Done>
    void StepUntil(Done done) {
        for (int frame = 0; frame < FRAME_CAP && !done(); ++frame) Step();
    }

    // The coins the mission's spray on the helicopter is showing.
    static int CoinSprayParticles() {
        GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
        if (!helicopter) return 0;
        for (ParticleEmitter* emitter : helicopter->GetComponentsInChildren<ParticleEmitter>())
            if (emitter->gameObject().Name() == "Mission Coin Spray")
                return emitter->ParticleCount();
        return 0;
    }

    RecordingMissionDisplay* display = nullptr;
};

TEST_F(SavePeopleSceneTest, ThePilotsThirdRescueCompletesTheMissionAndItPays) {
    StepUntil([] { return LevelState() == State::RUNNING; });
    ASSERT_EQ(LevelState(), State::RUNNING);
    EXPECT_EQ(display->shown, std::vector<std::string>{"status SavePeople 0"})
        << "the first stage reminds of the mission held";

    int savesBefore = StatsUtil::GetInt(StatsUtil::Stat::SAVES);
    auto saves = [&] { return StatsUtil::GetInt(StatsUtil::Stat::SAVES) - savesBefore; };
    StepUntil([&] { return saves() == 2; });
    ASSERT_EQ(saves(), 2);
    EXPECT_EQ(player().Missions().size(), 1u);
    EXPECT_EQ(player().coins, 2) << "one coin a rescue on stage 1";

    StepUntil([&] { return saves() == 3; });
    ASSERT_EQ(saves(), 3);
    EXPECT_EQ(display->shown,
              (std::vector<std::string>{"status SavePeople 0", "status SavePeople 33",
                                        "status SavePeople 67", "complete SavePeople 100"}));
    EXPECT_EQ(player().coins, 3 + 5) << "three rescues and the mission's reward";
    EXPECT_TRUE(player().Missions().empty());
    EXPECT_EQ(player().LastMissionType, "SavePeople");
    EXPECT_EQ(LevelState(), State::FINISHED) << "the third was the stage's last person";
    EXPECT_EQ(CoinSprayParticles(), 5);

    // The next stage draws a new mission of another kind.
    StepUntil([] { return LevelConfig::levelNumber == 2 && LevelState() == State::RUNNING; });
    ASSERT_EQ(player().Missions().size(), 1u);
    EXPECT_NE(player().Missions()[0]->ClassName(), "SavePeople");
    EXPECT_EQ(display->shown.back().rfind("new ", 0), 0u) << display->shown.back();
}

}  // namespace
}  // namespace rotavo::test
