#include "progress/Timers.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <string>

#include "progress/Timer.h"

namespace rotavo {

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

std::map<std::string, std::int64_t, std::less<>>& timerValues() {
    static std::map<std::string, std::int64_t, std::less<>> values;
    return values;
}

// Seconds the local clock is ahead of UTC at that instant. Both broken-down times are read back
// as local time, so their difference is the offset, daylight saving included.
std::int64_t LocalOffsetSeconds(std::time_t instant) {
    std::tm local = *std::localtime(&instant);
    std::tm utc = *std::gmtime(&instant);
    utc.tm_isdst = local.tm_isdst;
    return static_cast<std::int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc)));
}

}  // namespace

std::int64_t Timers::NowTicks() {
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch());
    std::int64_t offset = LocalOffsetSeconds(std::chrono::system_clock::to_time_t(now));
    return UNIX_EPOCH_TICKS + sinceEpoch.count() / 100 + offset * Timer::TICKS_PER_SECOND;
}

std::int64_t Timers::GetRemaining(const Timer& timer) {
    auto& values = timerValues();
    auto it = values.find(timer.Id);
    std::int64_t start = it == values.end() ? 0 : it->second;
    return std::max<std::int64_t>(0, start + timer.Duration - NowTicks());
}

void Timers::ResetTimer(const Timer& timer) {
    if (&timer != &Timer::UNDEFINED) timerValues()[timer.Id] = NowTicks();
}

void Timers::Reload() {
    timerValues().clear();
}

}  // namespace rotavo
