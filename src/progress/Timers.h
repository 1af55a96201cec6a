#pragma once

#include <cstdint>

namespace rotavo {

class Timer;

// The start instants of the cooldown timers. A timer runs while GetRemaining is above 0; the
// clock is the device's local wall clock, so a timer runs on while the game is closed.
// The instants are kept for the life of the process; the timer file joins them later.
class Timers {
public:
    // Remaining ticks of 100 ns, never negative; 0 for a timer that was never reset.
    static std::int64_t GetRemaining(const Timer& timer);
    // Starts the timer anew from the present instant (UNDEFINED never runs).
    static void ResetTimer(const Timer& timer);

    // Forgets every start instant (a fresh store, as tests and a progress reset see it).
    static void Reload();

    // Local wall-clock time in ticks of 100 ns since 0001-01-01 00:00.
    static std::int64_t NowTicks();
};

}  // namespace rotavo
