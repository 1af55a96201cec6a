#pragma once

#include <cstdint>

#include "platform/files/DataFolder.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "support/TempFolder.h"

namespace rotavo::test {

// A fresh timer store in a private data folder, on a clock the test moves by hand.
class TimerClock {
public:
    TimerClock() : previous(platform::DataFolder::Path()) {
        platform::DataFolder::SetOverride(data.Path());
        Timers::SetClock([this] { return now; });
        Timers::Reload();
    }
    ~TimerClock() {
        Timers::SetClock({});
        Timers::Reload();
        platform::DataFolder::SetOverride(previous);
    }
    TimerClock(const TimerClock&) = delete;
    TimerClock& operator=(const TimerClock&) = delete;

    void AdvanceSeconds(std::int64_t seconds) { now += seconds * Timer::TICKS_PER_SECOND; }

    // 2026-01-01, in ticks since 0001-01-01.
    std::int64_t now = 639'030'432'000'000'000;
    TempFolder data;

private:
    std::filesystem::path previous;
};

}  // namespace rotavo::test
