#pragma once

#include <chrono>

#include "frontend/DisableByDateRange.h"
#include "platform/engine/GameObject.h"

namespace rotavo::test {

// Puts a Christmas switch on the object, deciding on a day in or out of its season.
inline DisableByDateRange& AddSeasonSwitch(platform::GameObject& object, bool inSeason) {
    using namespace std::chrono;
    const year_month_day day = inSeason ? 2026y / December / 25 : 2026y / July / 1;
    DisableByDateRange::SetCalendar([day] { return day; });
    return object.AddComponent<DisableByDateRange>();
}

}  // namespace rotavo::test
