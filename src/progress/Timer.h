#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rotavo {

// A named wall-clock cooldown. The set is fixed: the nine timers below, each created once.
class Timer {
public:
    // Durations are in ticks of 100 ns, the unit the timer store keeps its start instants in.
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    const std::string Id;
    const std::int64_t Duration;

    static const Timer ONE_SECOND;
    static const Timer IN_GAME_CONTINUE_DIALOG;
    static const Timer IN_GAME_CONTINUE_COOLDOWN;
    static const Timer STORE_COIN_REWARD_COOLDOWN;
    static const Timer COIN_DOUBLER_AD_COOLDOWN;
    static const Timer COIN_DOUBLER_AD;
    static const Timer FREE_GIFT_COOLDOWN;
    static const Timer MISSION_REROLL_COOLDOWN;
    static const Timer UNDEFINED;

    // All nine, UNDEFINED included.
    static const std::array<const Timer*, 9>& Values();

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    Timer(std::string id, std::int64_t seconds);
};

}  // namespace rotavo
