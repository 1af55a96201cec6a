#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/save/SaveFile.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using Json = nlohmann::json;

// A new player's first start, headless from the splash screen on: consent, PLAY, the tutorial.
class TutorialEndToEndTest : public ::testing::Test {
protected:
    Json Run(int frames, const std::string& script) {
        std::ofstream(scriptFile, std::ios::binary) << script;
        GameRun run =
            RunGame("--headless --seed 1 --frames " + std::to_string(frames) + " --data-dir '" +
                    data.string() + "' --input '" + scriptFile.string() + "'");
        return ScriptedRunSummary(run);
    }
    static bool Shows(const Json& summary, const std::string& text) {
        for (const Json& element : summary["ui"])
            if (element.value("text", "") == text) return true;
        return false;
    }

    TempFolder root;
    const std::filesystem::path data = root / "data";
    const std::filesystem::path scriptFile = root / "script.json";
};

// Enter takes the consent dialog's yes; on the menu the first Enter shows the focus on PLAY and
// the second presses it. The tutorial opens about 3 seconds later.
constexpr const char* KEYS_TO_THE_TUTORIAL = R"(
    {"at": 4.0, "key": "Return"}, {"at": 6.0, "key": "Return"}, {"at": 6.3, "key": "Return"})";
// Flying right reaches the platform's hint zone.
constexpr const char* FLY_TO_THE_PLATFORM = R"({"at": 10.5, "hold": "Right", "for": 2.5})";

TEST_F(TutorialEndToEndTest, PlayLeadsANewPlayerIntoTheTutorialWhoseHintsNameTheKeys) {
    Json summary = Run(780, std::string("[") + KEYS_TO_THE_TUTORIAL + "]");
    EXPECT_EQ(summary["scene"], "tutorial");
    EXPECT_EQ(summary["levelState"], "RUNNING");
    EXPECT_TRUE(Shows(summary, "Fly to the platform on the right")) << summary["ui"].dump();
    EXPECT_TRUE(Shows(summary, "Arrow keys, WASD or the left stick. Keep clear of the water!"));
    EXPECT_TRUE(Shows(summary, "SKIP Esc, F, pad B or Start"));
    EXPECT_TRUE(Shows(summary, "TUTORIAL")) << "the HUD names the tutorial";
    EXPECT_FALSE(Shows(summary, "STAGE 1")) << "it is no stage of the oil rig";

    summary = Run(900, std::string("[") + KEYS_TO_THE_TUTORIAL + ", " + FLY_TO_THE_PLATFORM + "]");
    EXPECT_EQ(summary["scene"], "tutorial");
    EXPECT_TRUE(Shows(summary, "Hover low over them so they can grab the ladder"))
        << summary["ui"].dump();
    EXPECT_TRUE(Shows(summary, "DOWN arrow, S or left stick down, then hold still"));
}

TEST_F(TutorialEndToEndTest, FinishingOrSkippingLeadsIntoTheOilRigAndPlayThenOpensTheHangar) {
    struct Case {
        const char* how;
        std::string script;
    };
    const Case cases[] = {
        {"F after some flying, keyboard alone", std::string("[") + KEYS_TO_THE_TUTORIAL + ", " +
                                                    FLY_TO_THE_PLATFORM +
                                                    R"(, {"at": 13.5, "key": "F"}])"},
        // A controller's B or Start is the back key too.
        {"the back key",
         std::string("[") + KEYS_TO_THE_TUTORIAL + R"(, {"at": 11.0, "key": "Escape"}])"},
        {"the mouse",
         R"([{"at": 4.0, "click": {"text": "YES"}}, {"at": 6.0, "click": {"text": "PLAY"}},
                          {"at": 11.0, "click": {"text": "SKIP"}}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::filesystem::remove_all(data);
        Json summary = Run(1500, c.script);
        EXPECT_EQ(summary["startScene"], "splash");
        EXPECT_EQ(summary["scene"], "testscene");
        EXPECT_EQ(summary["level"], "OIL_RIG");
        EXPECT_EQ(summary["stage"], 1);

        // Passed for good: the next start offers the control style, then PLAY opens the hangar.
        summary = Run(600, R"([{"at": 4.0, "click": {"text": "POINTING"}},
                               {"at": 5.0, "click": {"text": "PLAY"}}])");
        EXPECT_EQ(summary["scene"], "selectrotavo");
    }
}

// The tutorial flies the starter at level 0 in place of the player's own model; a quit in the
// middle of it (here the last frame of the run) keeps the player's own model and levels.
TEST(TutorialQuitTest, QuittingMidTutorialSavesThePlayersOwnModel) {
    TempFolder data;
    const std::filesystem::path file = data / GlobalPlayerState::SAVE_FILE_NAME;
    {
        GlobalPlayerState state;
        std::shared_ptr<Rotavo> starter = Rotavo::Create("StarterRotavo");
        std::shared_ptr<Rotavo> golden = Rotavo::Create("GoldenBoyRotavo");
        starter->Armor = 1;
        golden->Armor = 2;
        golden->Power = 3;
        state.rotavos = GlobalPlayerState::RotavoList{starter, golden};
        state.selectedRotavo = golden;
        SaveFile::Save(state, file);
    }
    GameRunOptions options;
    options.dataDir = data.Path();
    GameRun run = RunGame("--headless --no-render --scene tutorial --frames 120", options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(LastJsonLine(run.output)["playerState"], "SPAWNED") << "the trainer was flying";

    std::unique_ptr<GlobalPlayerState> saved = SaveFile::Load(file);
    ASSERT_TRUE(saved && saved->selectedRotavo && saved->rotavos) << run.output;
    EXPECT_EQ(saved->selectedRotavo->ClassName(), "GoldenBoyRotavo");
    EXPECT_EQ(saved->selectedRotavo->Armor, 2);
    EXPECT_EQ(saved->selectedRotavo->Power, 3);
    EXPECT_EQ(saved->rotavos->front()->Armor, 1) << "the starter's own levels";
}

}  // namespace
}  // namespace rotavo::test
