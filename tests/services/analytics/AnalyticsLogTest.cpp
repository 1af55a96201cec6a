/*
 * Checks that the event log is moved aside when full, replacing the older rotated file, and that
 * the next event opens a new one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "services/analytics/Analytics.h"

namespace rotavo::test {
namespace {

using platform::DataFolder;
using platform::FileSystem;

TEST(AnalyticsLogTest, AFullLogIsRotatedAndTheNewEventStartsAFreshOne) {
    const auto log = DataFolder::Resolve(Analytics::LOG_FILE);
    const auto rotated = DataFolder::Resolve(Analytics::ROTATED_LOG_FILE);
    std::ofstream(rotated) << "the oldest events\n";
    // Ten bytes of room are fewer than one event needs. The size is tested before writing, so this
    // event still fits the rule and pushes the file past the cap.
    const std::string nearlyFull(Analytics::MAX_LOG_BYTES - 10, 'x');
    std::ofstream(log, std::ios::binary) << nearlyFull;

    Analytics::CustomEvent("menu");  // still below the cap: appended
    ASSERT_GE(std::filesystem::file_size(log), Analytics::MAX_LOG_BYTES);
    EXPECT_EQ(FileSystem::ReadAll(rotated), "the oldest events\n");

    Analytics::CustomEvent("start", {{"stage", 2}});
    // Only the start is compared, because the "menu" event follows the filler.
    EXPECT_EQ(FileSystem::ReadAll(rotated)->substr(0, nearlyFull.size()), nearlyFull)
        << "the full log replaced the older one";
    std::string fresh = FileSystem::ReadAll(log).value_or("");
    // Parsing the whole file succeeds only if it holds a single event.
    nlohmann::json line = nlohmann::json::parse(fresh);
    EXPECT_EQ(line["event"], "start");
    EXPECT_EQ(line["data"]["stage"], 2);
    EXPECT_EQ(fresh.back(), '\n');
}

}  // namespace
}  // namespace rotavo::test
