/*
 * Runs one launch and two events through AppiraterUtil and reads both counters back from
 * Preferences.
 */
#include "services/rating/AppiraterUtil.h"

#include <gtest/gtest.h>

#include "platform/prefs/Preferences.h"

namespace rotavo::test {
namespace {

using platform::Preferences;

// The unequal counts, 1 and 2, would expose swapped keys or a shared counter.
TEST(AppiraterUtilTest, LaunchesAndSignificantEventsAreCountedApart) {
    AppiraterUtil::InitAppirater();
    AppiraterUtil::SignificantAppiraterEvent();
    AppiraterUtil::SignificantAppiraterEvent();
    EXPECT_EQ(Preferences::GetInt(AppiraterUtil::LAUNCHES_KEY), 1);
    EXPECT_EQ(Preferences::GetInt(AppiraterUtil::SIGNIFICANT_EVENTS_KEY), 2);
}

}  // namespace
}  // namespace rotavo::test
