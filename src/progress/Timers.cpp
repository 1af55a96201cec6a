#include "progress/Timers.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "platform/engine/Logger.h"
#include "platform/files/DataFolder.h"
#include "progress/Timer.h"
#include "progress/TimerData.h"
#include "progress/save/TimerFile.h"

namespace rotavo {

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

std::unique_ptr<TimerData>& loaded() {
    static std::unique_ptr<TimerData> data;
    return data;
}

Timers::Clock& clock() {
    static Timers::Clock source;
    return source;
}

std::filesystem::path TimerFilePath() {
    return platform::DataFolder::Resolve(Timers::TIMER_DATA_FILE);
}

// Seconds the local clock is ahead of UTC at that instant. Both broken-down times are read back
// as local time, so their difference is the offset, daylight saving included.
std::int64_t LocalOffsetSeconds(std::time_t instant) {
    std::tm local = *std::localtime(&instant);
    std::tm utc = *std::gmtime(&instant);
    utc.tm_isdst = local.tm_isdst;
    return static_cast<std::int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc)));
}

// A clock set back puts a start ahead of it and lengthens the wait; a start more than a year
// ahead can only come from a damaged file and would hold its timer for ages.
constexpr std::int64_t MAX_START_AHEAD = 366LL * 24 * 3600 * Timer::TICKS_PER_SECOND;

void RestartStartsFarAhead(TimerData& data, std::int64_t now) {
    for (auto& [id, start] : data.TimerValues) {
        if (start - now <= MAX_START_AHEAD) continue;
        platform::Logger::Warning("Timer " + id +
                                  " started more than a year ahead of the clock (at " +
                                  std::to_string(start) + " ticks); it counts as started now");
        start = now;
    }
}

}  // namespace

std::int64_t Timers::NowTicks() {
    if (clock()) return clock()();
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch());
    std::int64_t offset = LocalOffsetSeconds(std::chrono::system_clock::to_time_t(now));
    return UNIX_EPOCH_TICKS + sinceEpoch.count() / 100 + offset * Timer::TICKS_PER_SECOND;
}

void Timers::SetClock(Clock source) {
    clock() = std::move(source);
}

TimerData& Timers::Data() {
    if (!loaded()) {
        loaded() = TimerFile::Load(TimerFilePath());
        RestartStartsFarAhead(*loaded(), NowTicks());
    }
    return *loaded();
}

const Timer& Timers::GetTimer(std::string_view id) {
    const Timer* found = &Timer::UNDEFINED;
    for (const Timer* timer : Timer::Values()) {
        if (timer->Id == id) found = timer;
    }
    if (found == &Timer::UNDEFINED) {
        platform::Logger::Warning("No timer found for id " + std::string(id));
    }
    return *found;
}

std::int64_t Timers::GetRemaining(const Timer& timer) {
    const auto& values = Data().TimerValues;
    auto it = values.find(timer.Id);
    std::int64_t start = it == values.end() ? 0 : it->second;
    return std::max<std::int64_t>(0, start + timer.Duration - NowTicks());
}

std::int64_t Timers::GetRemaining(std::string_view id) {
    return GetRemaining(GetTimer(id));
}

void Timers::ResetTimer(const Timer& timer) {
    if (&timer != &Timer::UNDEFINED) Data().TimerValues[timer.Id] = NowTicks();
    Save();
}

void Timers::ResetTimer(std::string_view id) {
    ResetTimer(GetTimer(id));
}

void Timers::Save() {
    TimerFile::Save(Data(), TimerFilePath());
}

void Timers::Reload() {
    loaded().reset();
}

}  // namespace rotavo
