/*
 * Defines the fixed timers and the list through which Timers finds one by its id. A timer holds
 * only its id and length; the start instants are kept apart, in TimerData.
 */
#include "progress/Timer.h"

namespace rotavo {

// Takes seconds and stores ticks: 15 * 60 gives 900 s, or 9,000,000,000 ticks, which is beyond 32
// bits.
Timer::Timer(std::string id, std::int64_t seconds)
    : Id(std::move(id)), Duration(seconds * TICKS_PER_SECOND) {}

const Timer Timer::ONE_SECOND{"ONE_SECOND", 1};
const Timer Timer::IN_GAME_CONTINUE_DIALOG{"IN_GAME_CONTINUE_DIALOG", 10};
const Timer Timer::IN_GAME_CONTINUE_COOLDOWN{"IN_GAME_CONTINUE_COOLDOWN", 10 * 60};
const Timer Timer::STORE_COIN_REWARD_COOLDOWN{"STORE_COIN_REWARD_COOLDOWN", 15 * 60};
const Timer Timer::COIN_DOUBLER_AD_COOLDOWN{"COIN_DOUBLER_AD_COOLDOWN", 60 * 60};
const Timer Timer::COIN_DOUBLER_AD{"COIN_DOUBLER_AD", 10 * 60};
const Timer Timer::FREE_GIFT_COOLDOWN{"FREE_GIFT_COOLDOWN", 60 * 60};
const Timer Timer::MISSION_REROLL_COOLDOWN{"MISSION_REROLL_COOLDOWN", 15 * 60};
// The fallback for an unknown id. Its zero length and the lack of a stored start leave it with no
// time remaining.
const Timer Timer::UNDEFINED{"UNDEFINED", 0};

// Holds addresses, not copies, because Timers compares against &UNDEFINED. A new timer has to be
// added here, with the array size raised, to be found by id.
const std::array<const Timer*, 9>& Timer::Values() {
    static const std::array<const Timer*, 9> values{&ONE_SECOND,
                                                    &IN_GAME_CONTINUE_DIALOG,
                                                    &IN_GAME_CONTINUE_COOLDOWN,
                                                    &STORE_COIN_REWARD_COOLDOWN,
                                                    &COIN_DOUBLER_AD_COOLDOWN,
                                                    &COIN_DOUBLER_AD,
                                                    &FREE_GIFT_COOLDOWN,
                                                    &MISSION_REROLL_COOLDOWN,
                                                    &UNDEFINED};
    return values;
}

}  // namespace rotavo
