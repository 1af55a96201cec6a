#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace rotavo::test {
namespace {

using Tool = CommandLine::Tool;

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
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->tool, c.tool);
    EXPECT_EQ(line->toolFile, c.file);
    EXPECT_EQ(line->dataDir, c.dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ToolCommandTest,
    ::testing::Values(ToolCase{{"save", "dump"}, Tool::SaveDump, "", ""},
                      ToolCase{{"timers", "dump", "old.data"}, Tool::TimersDump, "old.data", ""},
                      ToolCase{{"--data-dir", "D", "save", "dump"}, Tool::SaveDump, "", "D"},
                      ToolCase{{"save", "dump", "--data-dir", "D"}, Tool::SaveDump, "", "D"},
                      ToolCase{{"--headless"}, Tool::None, "", ""}));

TEST(CommandLineParseTest, RefusesWhatItCannotRun) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"save"}, {"timers", "load"}, {"--stages", "0"}, {"--stages"},
          {"--frames", "-3"}, {"--bogus"}}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(arguments, error)) << arguments.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLineParseTest, ReadsThePilotsRun) {
    std::string error;
    std::optional<CommandLine> line =
        CommandLine::Parse({"--headless", "--autopilot", "--stages", "3", "--seed", "5"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->autopilot);
    EXPECT_EQ(line->stages, 3);
    EXPECT_EQ(line->seed, 5u);
}

}  // namespace
}  // namespace rotavo::test
