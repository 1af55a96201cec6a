/*
 * Keeps integer counters in the preference store, one key per enumerator, such as "stats.SAVES".
 * All access goes through GetKey, and each write is saved immediately.
 */
#include "progress/StatsUtil.h"

#include "platform/prefs/Preferences.h"
#include "services/logging/Log.h"

namespace rotavo {

using platform::Preferences;

int StatsUtil::GetInt(Stat stat) {
    return Preferences::GetInt(GetKey(stat));
}

void StatsUtil::SetInt(Stat stat, int value) {
    Preferences::SetInt(GetKey(stat), value);
    Preferences::Save();
}

void StatsUtil::AddInt(Stat stat, int amount) {
    // Wraps like the 32-bit counter it is; no guard.
    auto sum = static_cast<unsigned>(GetInt(stat)) + static_cast<unsigned>(amount);
    // Adding as unsigned avoids signed overflow: 2147483647 plus 1 is stored as -2147483648.
    SetInt(stat, static_cast<int>(sum));
}

void StatsUtil::DebugStats() {
    // COINS_SPENT must stay the last enumerator, or later ones are not logged.
    for (int i = 0; i <= static_cast<int>(Stat::COINS_SPENT); ++i) {
        auto stat = static_cast<Stat>(i);
        Log::Debug(std::string(platform::EnumName(stat)) + "> {}", GetInt(stat));
    }
}

std::string StatsUtil::GetKey(Stat stat) {
    return STATS_PREFIX + std::string(platform::EnumName(stat));
}

}  // namespace rotavo
