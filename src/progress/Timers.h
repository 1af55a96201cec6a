#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace rotavo {

class Timer;
class TimerData;

// The start instants of the cooldown timers, kept in the timer file "game.data". A timer runs
// while GetRemaining is above 0; the clock is the device's local wall clock, so a timer runs on
// while the game is closed. The file is read on first use and written at every reset.
class Timers {
public:
    static constexpr const char* TIMER_DATA_FILE = "game.data";

    // Remaining ticks of 100 ns, never negative; 0 for a timer that was never reset.
    static std::int64_t GetRemaining(const Timer& timer);
    static std::int64_t GetRemaining(std::string_view id);
    // Starts the timer anew from the present instant (UNDEFINED never runs); writes the file.
    static void ResetTimer(const Timer& timer);
    static void ResetTimer(std::string_view id);
    // Writes the timers to the file.
    static void Save();

    // Forgets what was loaded: the next use reads the file again (as a restart would).
    static void Reload();

    // Local wall-clock time in ticks of 100 ns since 0001-01-01 00:00.
    static std::int64_t NowTicks();
    // Replaces the clock (tests move time with it); an empty clock restores the wall clock.
    using Clock = std::function<std::int64_t()>;
    static void SetClock(Clock clock);

private:
    static const Timer& GetTimer(std::string_view id);
    static TimerData& Data();
};

}  // namespace rotavo
