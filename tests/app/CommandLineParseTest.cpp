/*
 * Checks CommandLine::Parse from both sides: what an accepted list of arguments sets, and which
 * lists are refused with what message. A refusal comes back as an empty optional with the reason
 * in the error string, so each test passes a string of its own and prints it when a parse fails
 * unexpectedly. Tool commands run as a parameterised suite; refusals and number ranges are tables
 * walked in a loop.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace rotavo::test {
namespace {

using Tool = CommandLine::Tool;

// One list of arguments with what it must parse to. An empty file or dataDir is checked as well:
// the parsed field has to be empty.
struct ToolCase {
    std::vector<std::string> arguments;
    Tool tool;
    std::string file;
    std::string dataDir;
};

class ToolCommandTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolCommandTest, IsFoundAmongTheOptions) {
    const ToolCase& c = GetParam();
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(c.arguments, error);
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->tool, c.tool);
    EXPECT_EQ(line->toolFile, c.file);
    EXPECT_EQ(line->dataDir, c.dataDir);
}

// The tool's words may stand before or after an option: "save dump" gives the same result with
// "--data-dir D" on either side. A word after "timers dump" becomes the tool's file, and options
// alone leave the tool at None.
INSTANTIATE_TEST_SUITE_P(
    Positions, ToolCommandTest,
    ::testing::Values(ToolCase{{"save", "dump"}, Tool::SaveDump, "", ""},
                      ToolCase{{"timers", "dump", "old.data"}, Tool::TimersDump, "old.data", ""},
                      ToolCase{{"--data-dir", "D", "save", "dump"}, Tool::SaveDump, "", "D"},
                      ToolCase{{"save", "dump", "--data-dir", "D"}, Tool::SaveDump, "", "D"},
                      ToolCase{{"--headless"}, Tool::None, "", ""}));

struct RefusedCase {
    std::vector<std::string> arguments;
    std::string message;  // a part of the error, naming the option
};

// Numbers are tried just outside their range, such as 0 and 10001 for a stage from 1 to 10000.
// 2147483647 is the largest 32-bit int and 99999999999 no longer fits one, so neither may wrap
// round into the range; "3x" must not pass as 3. The last two cases are well formed but lack the
// option they depend on.
TEST(CommandLineParseTest, RefusesWhatItCannotRunAndSaysWhy) {
    const RefusedCase cases[] = {
        {{"save"}, "\"save\" expects \"dump [FILE]\""},
        {{"timers", "load"}, "\"timers\" expects"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "--stages"}, "--stages needs a value"},
        {{"--stage", "0"}, "--stage expects a stage number from 1 to 10000, not \"0\""},
        {{"--stage", "10001"}, "--stage expects a stage number from 1 to 10000"},
        {{"--stage", "2147483647"}, "--stage expects"},
        {{"--stage", "99999999999"}, "--stage expects"},
        {{"--stage", "3x"}, "--stage expects"},
        {{"--headless", "--stages", "0"}, "--stages expects a number of stages from 1 to 1000"},
        {{"--headless", "--stages", "1001"}, "--stages expects a number of stages from 1 to 1000"},
        {{"--headless", "--frames", "-3"},
         "--frames expects a number of frames from 0 to 10000000"},
        {{"--headless", "--frames", "10000001"}, "--frames expects a number of frames"},
        {{"--data-dir", ""}, "--data-dir expects a folder name, not an empty one"},
        {{"--input"}, "--input needs a value"},
        {{"--rotavo", ""}, "--rotavo expects a model id, not an empty one"},
        {{"--input", ""}, "--input expects a file name, not an empty one"},
        {{"--stages", "3"}, "--stages needs --headless or --autopilot"},
        {{"--no-render"}, "--no-render needs --headless"},
    };
    for (const RefusedCase& c : cases) {
        // A new string for each case, so a message left by the case before can't satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.arguments, error)) << c.message;
        // The message is searched for as a part of the error, which is why some cases give only
        // its beginning.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The counterpart of the refusals: the ends themselves are accepted, 10000 here against 10001
// there. Values not given must show their defaults, which are stage 1, stages 0 and frames 600. An
// explicit "--frames 0" has to stay 0 and not fall back to 600.
TEST(CommandLineParseTest, TakesEachRangeUpToItsEnds) {
    struct Case {
        std::vector<std::string> arguments;
        int stage, stages, frames;
    } cases[] = {
        {{"--stage", "1"}, 1, 0, 600},
        {{"--stage", "10000"}, 10000, 0, 600},
        {{"--headless", "--stages", "1"}, 1, 1, 600},
        {{"--headless", "--stages", "1000"}, 1, 1000, 600},
        {{"--headless", "--frames", "0"}, 1, 0, 0},
        {{"--headless", "--frames", "10000000"}, 1, 0, 10000000},
        // The attract mode: the pilot plays its stages in a window, then the game quits.
        {{"--autopilot", "--stages", "2"}, 1, 2, 600},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse(c.arguments, error);
        ASSERT_TRUE(line) << c.arguments.back() << ": " << error;
        EXPECT_EQ(line->stage, c.stage);
        EXPECT_EQ(line->stages, c.stages);
        EXPECT_EQ(line->frames, c.frames);
    }
}

// All the options of a pilot's run in one list: --headless and --autopilot stand alone, while
// --stages, --seed and --rotavo each take the word after them.
TEST(CommandLineParseTest, ReadsThePilotsRun) {
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(
        {"--headless", "--autopilot", "--stages", "3", "--seed", "5", "--rotavo", "vacuum"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->autopilot);
    EXPECT_EQ(line->stages, 3);
    EXPECT_EQ(line->seed, 5u);
    EXPECT_EQ(line->rotavo, "vacuum");
}

// A script plays in a window as headless.
TEST(CommandLineParseTest, ReadsAnInputScriptInEitherMode) {
    for (bool headless : {false, true}) {
        std::vector<std::string> arguments{"--input", "steps.json"};
        if (headless) arguments.push_back("--headless");
        std::string error;
        std::optional<CommandLine> line = CommandLine::Parse(arguments, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->inputScript, "steps.json");
        // Also shows that --input doesn't switch headless on by itself.
        EXPECT_EQ(line->headless, headless);
    }
}

}  // namespace
}  // namespace rotavo::test
