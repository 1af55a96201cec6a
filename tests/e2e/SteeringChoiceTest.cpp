/*
 * Starts the game headless on scripted input and checks that the steering style chosen in the
 * settings changes how the helicopter flies. The same pointer script is flown twice, with a run
 * through the settings menu in between, and the rotations are compared. The runs share one data
 * directory, so the choice made in the menu reaches the second flight through what the game saved
 * there.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using Json = nlohmann::json;

class SteeringChoiceEndToEndTest : public ::testing::Test {
protected:
    Json Run(const std::string& arguments, const std::string& script) {
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the game starts.
        std::ofstream(scriptFile, std::ios::binary) << script;
        return ScriptedRunSummary(RunGame(arguments + " --headless --seed 1 --data-dir '" +
                                          data.string() + "' --input '" + scriptFile.string() +
                                          "'"));
    }
    // Flies the oil rig's first stage: a click ends the intro drive, then the pointer presses
    // and presses again right of the helicopter for a second.
    Json FlyWithThePointerOnTheRight() {
        std::string script = R"([{"at": 0.5, "click": [640, 100]})";
        // Twenty clicks 0.05 s apart run from 7.0 to 7.95 s. Each adds a comma and an element to
        // the array opened above, and the final "]" closes it.
        for (int i = 0; i < 20; ++i)
            script +=
                R"(, {"at": )" + std::to_string(7.0 + 0.05 * i) + R"(, "click": [1100, 300]})";
        return Run("--scene testscene --no-render --frames 500", script + "]");
    }

    // Declared first because the two paths below are built from it, and members are initialised in
    // declaration order.
    TempFolder root;
    const std::filesystem::path data = root / "data";
    const std::filesystem::path scriptFile = root / "script.json";
};

TEST_F(SteeringChoiceEndToEndTest, TurningChosenInTheSettingsTurnsTheHelicopterTowardsThePointer) {
    Json pointing = FlyWithThePointerOnTheRight();
    ASSERT_EQ(pointing["levelState"], "RUNNING");
    EXPECT_NEAR(pointing["playerRotation"].get<float>(), 0.f, 3.f)
        << "flown to the pointer, the helicopter stays level";
    EXPECT_GT(pointing["playerPosition"][0].get<float>(), -10.3f) << "and goes right";
    // Starting from no data brings the consent dialog back, which the next script answers with
    // YES. The data is kept after that run, or the second flight would lose the choice.
    std::filesystem::remove_all(data);

    // Consent, then SETTINGS on the main menu, then the steering toggle.
    Json settings = Run("", R"([{"at": 4.0, "click": {"text": "YES"}},
                               {"at": 6.0, "click": {"text": "SETTINGS"}},
                               {"at": 8.5, "click": {"text": "POINT"}}])");
    ASSERT_EQ(settings["scene"], "configuremenu");
    Json toggle = UiElement(settings, "SettingsCanvas/Panel/Steering/Toggle");
    ASSERT_TRUE(toggle.is_object()) << settings["ui"].dump();
    EXPECT_EQ(toggle["text"], "TURN");

    Json turning = FlyWithThePointerOnTheRight();
    ASSERT_EQ(turning["levelState"], "RUNNING");
    EXPECT_LT(turning["playerRotation"].get<float>(), -10.f)
        << "clockwise, towards the right: " << turning["playerRotation"];
    EXPECT_GT(turning["playerRotation"].get<float>(), -90.f);
}

}  // namespace
}  // namespace rotavo::test
