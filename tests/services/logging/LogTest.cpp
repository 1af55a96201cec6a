/*
 * Checks what Log::Debug hands to Logger: filled-in text in a development build, nothing in a
 * release build. The sink and the build flag belong to Logger and outlive a test, so LevelCapture
 * and LogTest each put back what they found.
 */
#include "services/logging/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace rotavo {
namespace {

using platform::Logger;
using platform::LogLevel;

// Records each line with its level while alive.
class LevelCapture {
public:
    LevelCapture() {
        previous_ = Logger::SetSink([this](LogLevel level, std::string_view message) {
            lines.emplace_back(level, std::string(message));
        });
    }
    // Runs before `lines` is destroyed, so the sink never writes to a dead vector.
    ~LevelCapture() { Logger::SetSink(std::move(previous_)); }

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    Logger::Sink previous_;
};

class LogTest : public ::testing::Test {
protected:
    void TearDown() override { Logger::SetDevelopmentBuild(wasDevelopment); }
    // Read while the fixture is built, before the test body changes the flag.
    const bool wasDevelopment = Logger::IsDevelopmentBuild();
};

TEST_F(LogTest, DevelopmentBuildWritesDebugLinesWithTheAttribute) {
    Logger::SetDevelopmentBuild(true);
    LevelCapture log;
    Log::Debug("Saving promotion data to cache");
    Log::Debug("Took screenshot to: {}", std::filesystem::path("/data/screenshot.png"));
    Log::Debug("Rotavo taking {} damage", 2.5f);
    Log::Debug("AdManager> Incrementing interstitialCounter it is now {0}", 3);
    // One argument for two placeholders fills both.
    Log::Debug("{} and {} again", std::string("this"));
    Log::Debug("Flag {}", true);
    // An argument without a placeholder is dropped, not appended.
    Log::Debug("No placeholder", 7);
    // Only {} and numbered forms such as {0} are filled; {x} stays as text.
    Log::Debug("Braces {x} stay", 7);

    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Debug, "Saving promotion data to cache"},
        {LogLevel::Debug, "Took screenshot to: /data/screenshot.png"},
        {LogLevel::Debug, "Rotavo taking 2.5 damage"},
        {LogLevel::Debug, "AdManager> Incrementing interstitialCounter it is now 3"},
        {LogLevel::Debug, "this and this again"},
        {LogLevel::Debug, "Flag true"},
        {LogLevel::Debug, "No placeholder"},
        {LogLevel::Debug, "Braces {x} stay"},
    };
    // Comparing the whole list also checks order, level and that no extra line was written.
    EXPECT_EQ(log.lines, expected);
}

TEST_F(LogTest, ReleaseBuildWritesNothing) {
    Logger::SetDevelopmentBuild(false);
    LevelCapture log;
    Log::Debug("Saving promotion data to cache");
    Log::Debug("Took screenshot to: {}", "/data/screenshot.png");
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace rotavo
