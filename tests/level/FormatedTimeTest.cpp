/*
 * Checks the minutes, seconds and milliseconds text of a run time, where 59.9996 s rounds up and
 * carries into 01:00:000, and minutes go on past 60.
 */
#include <gtest/gtest.h>

#include "level/LevelConfig.h"

namespace rotavo {
namespace {

TEST(FormatedTimeTest, MinutesSecondsAndMilliseconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 2.5 ms gives 002 but 3.5 ms gives 004: ties go to the even millisecond.
    for (Case c :
         {Case{0.f, "00:00:000"}, Case{75.5f, "01:15:500"}, Case{3599.999f, "59:59:999"},
          Case{3600.f, "60:00:000"}, Case{59.9996f, "01:00:000"}, Case{0.0025f, "00:00:002"},
          Case{0.0035f, "00:00:004"}, Case{6000.125f, "100:00:125"}}) {
        EXPECT_EQ(LevelConfig::GetFormatedTime(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace rotavo
