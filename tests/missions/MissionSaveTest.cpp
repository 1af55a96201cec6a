/*
 * Puts one mission of each catalogue kind into the player state, writes the save file, loads it
 * into a second state object and compares the members as text. One visitor fills the saved members
 * with values that differ from the defaults, so a member lost on the way shows up; the other
 * prints them. GoogleTest skips the test by default because of the DISABLED_ prefix.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missions/Mission.h"
#include "missions/MissionCatalogue.h"
#include "platform/files/DataFolder.h"
#include "progress/GlobalPlayerState.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Gives every saved member a value of its own, unlike the kind's start values.
class Scramble final : public Fields {
protected:
    void Visit(std::string_view name, FieldAccess field, FieldFlag) override {
        // Counted up before use, so values depend on the member's position. For the five base
        // members that gives "missionText é 1", "rewardText é 2", 43 coins, true for the fourth
        // and 5 % 3 = 2 for the difficulty.
        ++count;
        switch (field.type->kind) {
            case FieldKind::Int:
                *static_cast<int*>(field.address) = 40 + count;
                break;
            case FieldKind::Bool:
                *static_cast<bool*>(field.address) = count % 2 == 0;
                break;
            case FieldKind::String:
                *static_cast<std::string*>(field.address) =
                    std::string(name) + " é " + std::to_string(count);
                break;
            case FieldKind::Enum:
                // Written through the type's own setter, since the storage size of the enum is not
                // known here. The values stay between 0 and 2.
                field.type->setInt(field.address, count % 3);
                break;
            default:
                // A new type of member fails here until both visitors can handle it; Dump alone
                // would print it without a value and hide a loss.
                ADD_FAILURE() << "a saved member of an unexpected kind: " << name;
        }
    }

private:
    int count = 0;
};

// Every saved member as "name=value", one a line.
class Dump final : public Fields {
public:
    std::string text;

protected:
    void Visit(std::string_view name, FieldAccess field, FieldFlag) override {
        text += std::string(name) + "=";
        switch (field.type->kind) {
            case FieldKind::Int:
                text += std::to_string(*static_cast<int*>(field.address));
                break;
            case FieldKind::Bool:
                text += *static_cast<bool*>(field.address) ? "true" : "false";
                break;
            case FieldKind::String:
                text += *static_cast<std::string*>(field.address);
                break;
            case FieldKind::Enum:
                text += std::to_string(field.type->getInt(field.address));
                break;
            default:
                break;
        }
        text += "\n";
    }
};

// The class name comes first, so a record loaded as the wrong kind differs even if its members
// match.
std::string Members(Mission& mission) {
    Dump dump;
    mission.Reflect(dump);
    return std::string(mission.ClassName()) + "\n" + dump.text;
}

// Waits for the save file to make its mission records with MissionCatalogue::CreateMission.
TEST(MissionSaveTest, DISABLED_EveryKindComesBackFromTheSaveFileAsItWasSaved) {
    TempFolder data;
    std::filesystem::path previous = DataFolder::Path();
    DataFolder::SetOverride(data.Path());
    // Comes after the override, so that it works on the temporary folder, and starts the mission
    // list empty.
    GlobalPlayerState::ResetProgress();

    std::vector<std::string> saved;
    for (const MissionKind& kind : MissionCatalogue::Kinds()) {
        std::shared_ptr<Mission> mission = kind.create();
        // A new visitor for each mission, so its count starts again from zero.
        Scramble scramble;
        mission->Reflect(scramble);
        saved.push_back(Members(*mission));
        GlobalPlayerState::Instance().Missions().push_back(mission);
    }
    GlobalPlayerState::Instance().LastMissionType = "SmokediverMission";
    GlobalPlayerState::Save();

    std::unique_ptr<GlobalPlayerState> loaded = GlobalPlayerState::Load();
    ASSERT_NE(loaded, nullptr);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(loaded->Missions().size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(Members(*loaded->Missions()[i]), saved[i]);
    EXPECT_EQ(loaded->LastMissionType, "SmokediverMission");

    // Done before the previous folder is restored, so the reset still runs against the temporary
    // one.
    GlobalPlayerState::ResetProgress();
    DataFolder::SetOverride(previous);
}

}  // namespace
}  // namespace rotavo::test
