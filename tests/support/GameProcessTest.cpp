#include "support/GameProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace rotavo::test {
namespace {

// Far more frames than a second allows, even headless without drawing.
void RunPastTheTimeout() {
    GameRunOptions options;
    options.timeout = std::chrono::seconds(1);
    GameRun run = RunGame("--headless --no-render --scene sample --frames 10000000", options);
    EXPECT_EQ(run.exitCode, -1);
}

TEST(GameProcessTest, AGameRunningPastItsTimeoutIsStoppedAndFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(RunPastTheTimeout(), "was still running after 1 s and was stopped");
}

}  // namespace
}  // namespace rotavo::test
