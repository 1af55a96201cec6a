/*
 * Checks each mission kind on its own, without a manager. Two tables hold, for each class name,
 * the expected texts, the saved members and a script of events. The tests walk the tables, make a
 * fresh mission by name, feed it events through OnMissionEvent and read the result back through
 * the text methods or through Reflect with a recording visitor. LevelConfig::levelNumber is static
 * state that the stage-based kind reads, so a stage written by one step stays in force until
 * another write. Both tables are compared in size, so a new catalogue kind needs a row in each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelConfig.h"
#include "missions/Mission.h"
#include "missions/MissionCatalogue.h"
#include "missions/kinds/SavePeople.h"
#include "missions/kinds/SavePersonFromWaterMission.h"

namespace rotavo::test {
namespace {

using Type = MissionEventType;

MissionEvent Grab(bool submerged) {
    // The flag travels as an event parameter. The water mission's script also sends a PERSON_GRAB
    // without it, and that counts as a dry grab.
    return MissionEvent(Type::PERSON_GRAB, {{MissionEvent::SUBMERGED, submerged}});
}

std::shared_ptr<Mission> Create(std::string_view className) {
    std::shared_ptr<Mission> mission = MissionCatalogue::CreateMission(className);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    EXPECT_NE(mission, nullptr) << className;
    return mission;
}

class MissionKindsTest : public ::testing::Test {};

// The saved members as the save file sees them, and the properties as panels read them.
class MemberNames final : public platform::Fields {
public:
    // Kept in the order of the visits, so a comparison also checks the order of declaration.
    std::vector<std::string> names;
    std::vector<std::string> properties;

protected:
    // Only the name is taken; the field itself is neither read nor written, so reflecting leaves
    // the mission as it was.
    void Visit(std::string_view name, platform::FieldAccess, platform::FieldFlag) override {
        names.emplace_back(name);
    }
    // Asks for every property, whatever its name.
    bool WantsProperty(std::string_view) override { return true; }
    // Renders text and float values only; another type would leave a bare "name=". std::to_string
    // prints six decimals, so a third comes out as 0.333333.
    void ReceiveProperty(std::string_view name, platform::FieldValue value) override {
        std::string text = std::string(name) + "=";
        if (auto* string = std::get_if<std::string>(&value)) text += *string;
        if (auto* number = std::get_if<float>(&value)) text += std::to_string(*number);
        properties.push_back(text);
    }
};

struct KindCase {
    std::string_view className;
    const char* text;  // the English mission text, as shown
    // Just the members the kind adds after the five of the base; empty where it adds none.
    std::vector<std::string> ownMembers;
};

// The numbers in the texts are the start goals of a fresh mission, so changing a kind's default
// goal changes its row here and its percentages in EVENT_CASES.
const std::vector<KindCase> KINDS{
    {"CollectCrates", "COLLECT 3 LOOT CRATES", {"crates", "cratesGoal"}},
    {"ExplodeBarrelsMission",
     "BLOW UP 3 EXPLOSIVE BARRELS",
     {"goal", "progress", "missionEventType"}},
    {"FowlPlayMission", "SURVIVE A SEAGULL ATTACK", {}},
    {"HardRouteMission", "FLY THROUGH A HARD ROUTE", {"count", "progress"}},
    {"LaunchPanicMission", "TAKE A MISSILE HIT AND FLY ON", {}},
    {"LumberjackMission", "DESTROY A SAW BLADE", {}},
    {"MissileManiacMission", "BLOW UP 1 MISSILE CANNON", {"goal", "progress", "missionEventType"}},
    {"NeedABathMission",
     "WASH 3 BURNED PEOPLE IN THE SEA",
     {"goal", "progress", "missionEventType"}},
    {"PassLevelMission", "CLEAR STAGE 3 IN ONE RUN", {"passLevel"}},
    {"PestControlMission",
     "PUT 3 SEAGULLS OUT OF ACTION",
     {"goal", "progress", "missionEventType"}},
    {"SavePeople", "SAVE 3 PEOPLE", {"people", "saved"}},
    {"SavePersonFromWaterMission",
     "SAVE SOMEONE AFTER PICKING A PERSON OUT OF THE WATER",
     {"count", "grabbedWhileSubmerged", "progress"}},
    {"SavePersonNoHarmMission",
     "SAVE SOMEONE BEFORE ANYONE GETS HURT",
     {"count", "damaged", "progress"}},
    {"SmokediverMission",
     "SAVE SOMEONE AFTER A PERSON HAS BEEN BURNED",
     {"count", "smoked", "progress"}},
    {"SomersaultMission", "DO A SOMERSAULT", {"count", "grabbedWhileSubmerged", "progress"}},
};

TEST_F(MissionKindsTest, TheCatalogueMakesEveryKindByItsClassName) {
    // Equal sizes together with the lookup of each row's distinct name show that table and
    // catalogue cover the same kinds.
    ASSERT_EQ(MissionCatalogue::Kinds().size(), KINDS.size());
    for (const KindCase& kind : KINDS) {
        // Stops the test on a missing kind, because the next check dereferences the created
        // mission.
        ASSERT_NE(MissionCatalogue::Find(kind.className), nullptr) << kind.className;
        EXPECT_EQ(Create(kind.className)->ClassName(), kind.className);
    }
    // An unknown name and an empty one both give null, not some default kind.
    EXPECT_EQ(MissionCatalogue::CreateMission("SaveEveryone"), nullptr);
    EXPECT_EQ(MissionCatalogue::CreateMission(""), nullptr);
}

TEST_F(MissionKindsTest, AFreshMissionOfEveryKindHasItsTextsRewardAndNoProgress) {
    for (const KindCase& kind : KINDS) {
        SCOPED_TRACE(kind.className);
        std::shared_ptr<Mission> mission = Create(kind.className);
        EXPECT_EQ(mission->MissionText(), kind.text);
        EXPECT_EQ(mission->RewardText(), "REWARD: 5 COINS");
        EXPECT_EQ(mission->rewardText, "Reward: 5 coins") << "stored as localized, shown upper";
        EXPECT_EQ(mission->RewardCoins, 5);
        EXPECT_EQ(mission->difficulty, MissionDifficulty::EASY);
        EXPECT_FALSE(mission->Completed);
        EXPECT_TRUE(mission->IsEnabled());
        EXPECT_EQ(mission->ProgressText(), "0");
    }
}

TEST_F(MissionKindsTest, EveryKindDeclaresItsSavedMembersBaseFirstInOrder) {
    // Expected at the front of the list for each kind, in this order; the comparison below fails
    // on a swapped pair as well as on a missing name.
    const std::vector<std::string> base{"missionText", "rewardText", "RewardCoins", "Completed",
                                        "difficulty"};
    for (const KindCase& kind : KINDS) {
        MemberNames members;
        Create(kind.className)->Reflect(members);
        std::vector<std::string> expected = base;
        expected.insert(expected.end(), kind.ownMembers.begin(), kind.ownMembers.end());
        EXPECT_EQ(members.names, expected) << kind.className;
    }
}

TEST_F(MissionKindsTest, PanelsReadTheShownTextsAndProgressByName) {
    std::shared_ptr<Mission> mission = Create("SavePeople");
    // One save of three gives 1/3, seen below both as the whole percentage 33 and as the raw
    // fraction 0.333333.
    mission->OnMissionEvent(MissionEvent(Type::PERSON_SAVE));
    MemberNames members;
    mission->Reflect(members);
    EXPECT_EQ(members.properties,
              (std::vector<std::string>{"MissionText=SAVE 3 PEOPLE", "RewardText=REWARD: 5 COINS",
                                        "ProgressText=33", "Progress=0.333333"}));
}

// One event and what the mission shows afterwards.
struct Step {
    MissionEvent event;
    // What OnMissionEvent returns. It is true only when progress is made: a submerged grab that
    // merely sets a flag still gives false.
    bool changed;
    bool completed;
    const char* progressText;
    // Left empty, the step keeps whatever stage number was set before it.
    std::optional<int> stage = std::nullopt;  // the stage number while the event arrives
};

// The steps run in order on one mission, so each expectation builds on the events before it.
struct EventCase {
    std::string_view className;
    std::vector<Step> steps;
};

MissionEvent E(Type type) {
    return MissionEvent(type);
}

// Each script opens with an event that must not advance the kind, so a mission that counted
// everything would fail at once. Percentages are rounded: 2 of 3 is 67. PassLevelMission completes
// at 67 because its text follows the stage number, not the completion: passing stage 3 still shows
// 2 of 3. In the water script, START_LEVEL clears the first submerged grab, so the next save
// counts for nothing, while a dry grab after the second submerged one does not clear it and the
// last save completes the mission.
const std::vector<EventCase> EVENT_CASES{
    {"CollectCrates",
     {{E(Type::BARREL_EXPLODE), false, false, "0"},
      {E(Type::COLLECT_CRATE), true, false, "33"},
      {E(Type::COLLECT_CRATE), true, false, "67"},
      {E(Type::COLLECT_CRATE), true, true, "100"}}},
    {"ExplodeBarrelsMission",
     {{E(Type::COLLECT_CRATE), false, false, "0"},
      {E(Type::BARREL_EXPLODE), true, false, "33"},
      {E(Type::BARREL_EXPLODE), true, false, "67"},
      {E(Type::BARREL_EXPLODE), true, true, "100"}}},
    {"FowlPlayMission",
     {{E(Type::NEUTRALIZE_SEAGULL), false, false, "0"},
      {E(Type::SEAGULL_ATTACK_SURVIVED), true, true, "100"}}},
    {"HardRouteMission",
     {{E(Type::PASS_LEVEL), false, false, "0"}, {E(Type::TRAVERSE_HARD_ROUTE), true, true, "100"}}},
    {"LaunchPanicMission",
     {{E(Type::DESTROY_MISSILE_CANNON), false, false, "0"},
      {E(Type::SURVIVE_MISSILE_HIT), true, true, "100"}}},
    {"LumberjackMission",
     {{E(Type::SURVIVE_MISSILE_HIT), false, false, "0"},
      {E(Type::DESTROY_SAWBLADE), true, true, "100"}}},
    {"MissileManiacMission",
     {{E(Type::SURVIVE_MISSILE_HIT), false, false, "0"},
      {E(Type::DESTROY_MISSILE_CANNON), true, true, "100"}}},
    {"NeedABathMission",
     {{E(Type::PERSON_BURN), false, false, "0"},
      {E(Type::PERSON_CLEANSED), true, false, "33"},
      {E(Type::PERSON_CLEANSED), true, false, "67"},
      {E(Type::PERSON_CLEANSED), true, true, "100"}}},
    {"PassLevelMission",
     {{E(Type::START_LEVEL), false, false, "0", 1},
      {E(Type::PASS_LEVEL), true, false, "0", 1},
      {E(Type::PASS_LEVEL), true, false, "33", 2},
      {E(Type::PASS_LEVEL), true, true, "67", 3}}},
    {"PestControlMission",
     {{E(Type::SEAGULL_ATTACK_SURVIVED), false, false, "0"},
      {E(Type::NEUTRALIZE_SEAGULL), true, false, "33"},
      {E(Type::NEUTRALIZE_SEAGULL), true, false, "67"},
      {E(Type::NEUTRALIZE_SEAGULL), true, true, "100"}}},
    {"SavePeople",
     {{Grab(false), false, false, "0"},
      {E(Type::PERSON_SAVE), true, false, "33"},
      {E(Type::PERSON_SAVE), true, false, "67"},
      {E(Type::PERSON_SAVE), true, true, "100"}}},
    // A grab out of the water, then the save of anyone in the same stage.
    {"SavePersonFromWaterMission",
     {{E(Type::PERSON_SAVE), false, false, "0"},
      {Grab(false), false, false, "0"},
      {MissionEvent(Type::PERSON_GRAB), false, false, "0"},
      {E(Type::PERSON_SAVE), false, false, "0"},
      {Grab(true), false, false, "0"},
      {E(Type::START_LEVEL), false, false, "0"},
      {E(Type::PERSON_SAVE), false, false, "0"},
      {Grab(true), false, false, "0"},
      {Grab(false), false, false, "0"},
      {E(Type::PERSON_SAVE), true, true, "100"}}},
    // Hurt, then saved in the same stage: no progress; a clean save after the next start.
    {"SavePersonNoHarmMission",
     {{E(Type::PERSON_DAMAGE), false, false, "0"},
      {E(Type::PERSON_SAVE), false, false, "0"},
      {E(Type::START_LEVEL), false, false, "0"},
      {E(Type::PERSON_SAVE), true, true, "100"}}},
    // A burn, a crash and a continue: the crash cleared the burn.
    {"SmokediverMission",
     {{E(Type::PERSON_SAVE), false, false, "0"},
      {E(Type::PERSON_BURN), false, false, "0"},
      {E(Type::PLAYER_DEATH), false, false, "0"},
      {E(Type::PERSON_SAVE), false, false, "0"},
      {E(Type::PERSON_BURN), false, false, "0"},
      {E(Type::PERSON_SAVE), true, true, "100"}}},
    {"SomersaultMission",
     {{E(Type::PERSON_SAVE), false, false, "0"}, {E(Type::SOMERSAULT), true, true, "100"}}},
};

TEST_F(MissionKindsTest, EachKindCountsItsOwnEventsUntilItIsDone) {
    // Keeps a kind from being added to the first table without a script of its events.
    ASSERT_EQ(EVENT_CASES.size(), KINDS.size());
    for (const EventCase& kind : EVENT_CASES) {
        // Made once for each script and not for each step, so counts and flags carry over.
        std::shared_ptr<Mission> mission = Create(kind.className);
        for (size_t i = 0; i < kind.steps.size(); ++i) {
            const Step& step = kind.steps[i];
            SCOPED_TRACE(std::string(kind.className) + " step " + std::to_string(i) + " (" +
                         std::string(platform::EnumName(step.event.Type())) + ")");
            // Has to come before the event, since the stage number is read both while the event is
            // handled and when the progress text is built.
            if (step.stage) LevelConfig::levelNumber = *step.stage;
            EXPECT_EQ(mission->OnMissionEvent(step.event), step.changed);
            EXPECT_EQ(mission->Completed, step.completed);
            EXPECT_EQ(mission->ProgressText(), step.progressText);
        }
    }
}

TEST_F(MissionKindsTest, ASaveLeavesTheFlagSetForTheNextSaveOfTheStage) {
    SavePersonFromWaterMission mission;
    // With a goal of two the mission is still open after the first save, so the flag can be looked
    // at between the saves.
    mission.count = 2;
    mission.OnMissionEvent(Grab(true));
    EXPECT_TRUE(mission.grabbedWhileSubmerged);
    EXPECT_TRUE(mission.OnMissionEvent(MissionEvent(Type::PERSON_SAVE)));
    // The save does not use up the flag. One submerged grab therefore serves both saves: the first
    // shows 1 of 2 as 50, the second completes the mission without another grab.
    EXPECT_TRUE(mission.grabbedWhileSubmerged);
    EXPECT_EQ(mission.ProgressText(), "50");
    EXPECT_TRUE(mission.OnMissionEvent(MissionEvent(Type::PERSON_SAVE)));
    EXPECT_TRUE(mission.Completed);
}

TEST_F(MissionKindsTest, PassLevelProgressFollowsTheStageNumberAndStopsAtFull) {
    std::shared_ptr<Mission> mission = Create("PassLevelMission");
    // The finished stages are counted, one less than the current number: stage 2 is 1 of 3, or 33,
    // and stage 4 is 3 of 3. Stage 9 would be 8 of 3 and is held at 100.
    const std::pair<int, const char*> stages[]{
        {1, "0"}, {2, "33"}, {3, "67"}, {4, "100"}, {9, "100"}};
    for (auto [stage, text] : stages) {
        // No event is sent here; the text changes with the stage number alone.
        LevelConfig::levelNumber = stage;
        EXPECT_EQ(mission->ProgressText(), text) << "stage " << stage;
    }
}

TEST_F(MissionKindsTest, TextsAreShownInCapitalsOfTheirOwnAlphabet) {
    std::shared_ptr<Mission> mission = Create("SavePeople");
    // The harder cases: ß stays as it is instead of growing into SS, both forms of the small sigma
    // become Σ, and accented letters keep their accents. Characters without case pass through, and
    // so does a lone lead byte of a broken UTF-8 sequence, which must not be dropped or read past.
    const std::pair<const char*, const char*> cases[]{
        {"Save 3 people!", "SAVE 3 PEOPLE!"},
        {"Rette 3 Männer, ÿ", "RETTE 3 MÄNNER, Ÿ"},
        {"Straße", "STRAßE"},
        {"łódź żółć", "ŁÓDŹ ŻÓŁĆ"},
        {"спасти ёжика", "СПАСТИ ЁЖИКА"},
        {"σοφός", "ΣΟΦΌΣ"},
        {"救援 3 €", "救援 3 €"},
        {"broken \xC3", "BROKEN \xC3"},
    };
    for (auto [text, shown] : cases) {
        // The stored text is replaced and the capitals are made on reading, so one mission serves
        // all the cases.
        mission->missionText = text;
        EXPECT_EQ(mission->MissionText(), shown);
    }
}

TEST_F(MissionKindsTest, AGoalOfNothingFromADamagedSaveReadsAsDone) {
    SavePeople mission;
    // With nothing saved either, the share would be 0 of 0; the text has to come out as full
    // instead of the result of a division by zero.
    mission.people = 0;
    EXPECT_EQ(mission.ProgressText(), "100");
}

}  // namespace
}  // namespace rotavo::test
