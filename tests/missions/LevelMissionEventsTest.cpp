/*
 * Checks which mission events a level sends over its stages, and when the mission display is told.
 * The log stamps each event with the stage number read at that moment, which shows whether it was
 * sent before or after the stage advanced. Manager and display live on an object kept across
 * loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/LevelConfig.h"
#include "level/LevelSandbox.h"
#include "missions/MissionManager.h"
#include "missions/RecordingMissionDisplay.h"
#include "platform/engine/SceneManager.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Writes down every event it is handed, with the stage number current at the time.
class EventLogMission : public Mission {
public:
    std::vector<std::string> events;
    std::string_view ClassName() const override { return "EventLogMission"; }
    bool OnMissionEvent(const MissionEvent& event) override {
        // Clearing stage 1 must therefore give PASS_LEVEL@1, although the number is 2 right
        // afterwards.
        events.push_back(std::string(EnumName(event.Type())) + "@" +
                         std::to_string(LevelConfig::levelNumber));
        return false;
    }
};

// The level of the sandbox with a mission manager and a display that outlive its reloads.
class LevelMissionEventsTest : public LevelSandbox {
protected:
    LevelMissionEventsTest() {
        GameObject& missions = GameObject::Create("Missions");
        missions.AddComponent<MissionManager>();
        display = &missions.AddComponent<RecordingMissionDisplay>();
        SceneManager::DontDestroyOnLoad(missions);
        // The log already exists here, since member initialisers run before the constructor's
        // body. It has to be in the list before LoadLevel, or the first START_LEVEL would be
        // missed.
        GlobalPlayerState::Instance().Missions().push_back(log);
    }

    std::shared_ptr<EventLogMission> log = std::make_shared<EventLogMission>();
    RecordingMissionDisplay* display = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(LevelMissionEventsTest, AStageStartsRunsAndIsClearedWithItsEvents) {
    LoadLevel();
    EXPECT_EQ(log->events, Events{"START_LEVEL@1"});
    EXPECT_TRUE(display->shown.empty()) << "missions are checked once the stage runs";

    EndCameraDrive();
    EXPECT_EQ(display->shown, std::vector<std::string>{"status EventLogMission 0"});
    EXPECT_EQ(GlobalPlayerState::Instance().Missions().size(), 1u);

    SaveEveryone();
    EXPECT_EQ(log->events, (Events{"START_LEVEL@1", "PERSON_SAVE@1", "PASS_LEVEL@1"}))
        << "the stage cleared is still the current one";
    EXPECT_EQ(LevelConfig::levelNumber, 2);

    // Leaves time for the next stage to load; the same log must go on receiving events after it.
    StepSeconds(5.5);
    EXPECT_EQ(log->events.back(), "START_LEVEL@2") << "the next stage starts";
}

TEST_F(LevelMissionEventsTest, TheEndOfARunIsACrash) {
    LoadLevel();
    EndCameraDrive();
    config().Die();
    EXPECT_EQ(log->events, (Events{"START_LEVEL@1", "PLAYER_DEATH@1"}));
}

}  // namespace
}  // namespace rotavo::test
