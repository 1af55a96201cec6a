#pragma once

#include <string>

namespace rotavo {

// Lifetime counters, kept in the preference store under "stats." + the counter's name and
// written through at once. They are independent of the save file: a progress reset keeps them.
class StatsUtil {
public:
    enum class Stat { DEATHS, SAVES, MISSIONS_COMPLETED, LOOT_CRATES, COINS, COINS_SPENT };

    static constexpr const char* STATS_PREFIX = "stats.";

    static int GetInt(Stat stat);
    static void SetInt(Stat stat, int value);
    static void AddInt(Stat stat, int amount);
    static void AddInt(Stat stat) { AddInt(stat, 1); }
    // One debug line per counter: "SAVES> 12".
    static void DebugStats();

private:
    static std::string GetKey(Stat stat);
};

}  // namespace rotavo

#include "platform/engine/Fields.h"
ROTAVO_ENUM_NAMES(rotavo::StatsUtil::Stat, "DEATHS", "SAVES", "MISSIONS_COMPLETED", "LOOT_CRATES",
                  "COINS", "COINS_SPENT");
