#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/files/DataFolder.h"
#include "progress/GlobalPlayerState.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The hangar played headless by an input script, on a data folder whose save holds 500 coins.
class HangarTest : public ::testing::Test {
protected:
    HangarTest() {
        platform::DataFolder::SetOverride(data.Path());
        GlobalPlayerState::Instance().coins = 500;
        GlobalPlayerState::Save();
    }

    Json Play(const std::string& script, int frames, const std::string& scene = "selectrotavo") {
        std::ofstream(root / "script.json", std::ios::binary) << script;
        GameRunOptions options;
        options.dataDir = data.Path();
        GameRun run =
            RunGame("--headless --scene " + scene + " --frames " + std::to_string(frames) +
                        " --input '" + (root / "script.json").string() + "'",
                    options);
        return ScriptedRunSummary(run);
    }
    Json StoredSave() {
        GameRunOptions quiet;
        quiet.withErrors = false;
        GameRun dump = RunGame(
            "save dump '" + (data / GlobalPlayerState::SAVE_FILE_NAME).string() + "'", quiet);
        EXPECT_EQ(dump.exitCode, 0) << dump.output;
        return Json::parse(dump.output, nullptr, false);
    }

    TempFolder root;
    TempFolder data;
};

TEST_F(HangarTest, TheFirstAffordableModelAndALadderStepAreBoughtAndSaved) {
    // The starter is owned; next comes the 300-coin rescue model, whose steps cost 10, 20...
    Json summary = Play(R"([{"at": 0.5, "click": {"path": "Canvas/UIParent/Preview/NextButton"}},
        {"at": 1.0, "click": {"text": "BUY"}},
        {"at": 1.5, "click": {"path": "Canvas/UIParent/Upgrades/Rows/Ladder/Plus"}}])",
                        150);
    EXPECT_EQ(UiElement(summary, "Canvas/UIParent/Preview/Name")["text"], "RESCUE");
    EXPECT_EQ(UiElement(summary, "Canvas/UIParent/Coins/CoinText")["text"], "190");
    EXPECT_EQ(UiElement(summary, "Canvas/UIParent/Upgrades/Rows/Ladder/Price")["text"], "-20");

    Json save = StoredSave();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["coins"], 500 - 300 - 10);
    ASSERT_EQ(save["rotavos"].size(), 2u);
    const Json& bought = save["rotavos"][1];
    EXPECT_EQ(bought["class"], "BasicRotavo");
    EXPECT_EQ(bought["Unlocked"], true);
    EXPECT_EQ(bought["Ladder"], 1);
    EXPECT_EQ(bought["UnlockedLadder"], 1);
    EXPECT_EQ(save["selectedRotavo"], 1) << "the bought model is the one to fly";
}

// The keyboard alone: the focus is on FLY from the start, Enter opens the levels, Escape closes
// them and Escape again leaves for the main menu.
TEST_F(HangarTest, TheKeyboardAloneOpensTheLevelsAndGoesBack) {
    Json summary = Play(R"([{"at": 0.5, "key": "Return"}])", 60);
    EXPECT_EQ(
        UiElement(summary, "Canvas/LevelSelectDialog/Dialogs/OilRigDialog/PlayButton")["selected"],
        true);

    summary = Play(R"([{"at": 0.5, "key": "Return"}, {"at": 1.0, "key": "Escape"}])", 90);
    EXPECT_TRUE(
        UiElement(summary, "Canvas/LevelSelectDialog/Dialogs/OilRigDialog/PlayButton").is_null());
    EXPECT_EQ(UiElement(summary, "Canvas/UIParent/PlayButton")["selected"], true);
}

// A crash in the oil rig, the countdown left to run out, then ROTAVOS on the results.
TEST_F(HangarTest, TheResultsOfARunLeadToTheHangar) {
    Json summary = Play(R"([{"at": 0.5, "hold": "Up", "for": 1.0}, {"at": 0.5, "hold": "Left",
        "for": 3.0}, {"at": 3.5, "hold": "Down", "for": 8.0},
        {"at": 27.0, "click": {"text": "ROTAVOS"}}])",
                        1800, "testscene");
    EXPECT_EQ(summary["scene"], "selectrotavo");
    EXPECT_EQ(UiElement(summary, "Canvas/UIParent/Preview/Name")["text"], "STARTER");
    EXPECT_EQ(UiElement(summary, "Canvas/UIParent/Coins/CoinText")["text"], "500");
}

}  // namespace
}  // namespace rotavo::test
