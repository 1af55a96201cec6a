/*
 * Runs the game with a range of command lines and judges it from outside, by its exit code, its
 * printed text and, in one test, the image it writes. The codes keep outcomes apart: 0 for a run
 * that worked, 1 for content with problems and 2 for a command line the game refuses. Tests that
 * need figures parse the run summary with LastJsonLine, after asserting the exit code so that a
 * failed run shows its output instead of a JSON error.
 */
#include <array>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

TEST(CommandLineTest, HeadlessRunPrintsItsSummary) {
    GameRun run = RunGame("--headless --scene sample --frames 120 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = LastJsonLine(run.output);
    ASSERT_TRUE(summary.is_object()) << run.output;
    EXPECT_EQ(summary["scene"], "sample");
    EXPECT_EQ(summary["frames"], 120);
    // The simulation advances 1/60 s a frame whatever the real time taken, so 120 frames make 2.0
    // s; the tolerance absorbs rounding in the summed steps.
    EXPECT_NEAR(summary["simSeconds"].get<double>(), 2.0, 1e-3);
    EXPECT_GT(summary["objects"].get<int>(), 0);
}

TEST(CommandLineTest, TheGameOpensOnTheSplashScreenAndGoesOnFromIt) {
    GameRun run = RunGame("--headless --no-render --frames 240 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = LastJsonLine(run.output);
    ASSERT_TRUE(summary.is_object()) << run.output;
    // With no --scene given, startScene keeps where the run began while scene tells where it
    // ended, 240 frames or 4 simulated seconds later.
    EXPECT_EQ(summary["startScene"], "splash");
    EXPECT_NE(summary["scene"], "splash") << "the splash hands over after its display time";
}

TEST(CommandLineTest, MistakesExitWithCodeTwoAndSayWhatWasWrong) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--headless --scene smaple", "no scene named \"smaple\""},
        {"--bogus", "unknown option \"--bogus\""},
        {"--frames", "--frames needs a value"},
        {"--seed abc", "--seed expects"},
        {"--headless --scene ../scenes/sample", "no scene named"},
        {"--headless --scene testscene --stage 2147483647",
         "--stage expects a stage number from 1 to 10000"},
        {"--data-dir ''", "--data-dir expects a folder name"},
        {"--scene testscene --stages 2", "--stages needs --headless or --autopilot"},
    };
    // Each message is searched for anywhere in the output, so text around it may change, but the
    // quoted part must stay as it is.
    for (const Case& c : cases) {
        GameRun run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << run.output;
    }
}

TEST(CommandLineTest, ValidateContentPassesOnTheGameAndNamesEveryProblemInBrokenContent) {
    GameRun good = RunGame("--validate-content");
    EXPECT_EQ(good.exitCode, 0) << good.output;

    GameRunOptions broken;
    broken.environment =
        std::string("ROTAVO_CONTENT_DIR='") + ROTAVO_TEST_FIXTURES + "/broken-content'";
    GameRun bad = RunGame("--validate-content", broken);
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    // Indexes in the path count from 0, so this is the first component of the second object. The
    // key is misspelled here, while the template below spells it correctly but holds a value of
    // the wrong type.
    EXPECT_NE(
        bad.output.find(
            "content/scenes/broken.json: /objects/1/components/0/degreesPerSecnd: unknown field"),
        std::string::npos)
        << bad.output;
    EXPECT_NE(
        bad.output.find(
            "content/templates/Props/Bad.json: /components/0/degreesPerSecond: expected a number"),
        std::string::npos)
        << bad.output;
}

TEST(CommandLineTest, HeadlessScreenshotIsA1280By720Png) {
    TempFolder out;
    std::string file = (out / "shot.png").string();
    GameRun run = RunGame("--headless --scene ui-sample --frames 30 --screenshot '" + file + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream png(file, std::ios::binary);
    // The first 24 bytes of a PNG are enough: an 8-byte signature, the IHDR chunk's length and
    // type in 4 bytes each, then width at 16 and height at 20. A missing or shorter file makes the
    // read fail.
    std::array<unsigned char, 24> header{};
    png.read(reinterpret_cast<char*>(header.data()), header.size());
    ASSERT_TRUE(png) << "no PNG written";
    EXPECT_EQ(header[1], 'P');
    // PNG stores integers with the highest byte first: 1280 is 0, 0, 5, 0, and 5 << 8 gives 1280.
    auto bigEndian = [&](size_t at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(bigEndian(16), 1280);
    EXPECT_EQ(bigEndian(20), 720);
}

TEST(CommandLineTest, VersionAndHelp) {
    GameRun version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks a prefix.
    EXPECT_EQ(version.output.rfind("rotavo ", 0), 0u) << version.output;
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace rotavo::test
