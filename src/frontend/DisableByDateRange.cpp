/*
 * Decides once, on waking, whether today lies in the component's season, and deactivates the
 * object if not. Awake passes the day from Today to InDateRange and stores the answer, which the
 * property and InSeason only read back. A switch that has not woken yet therefore still reads as
 * out of season, and a date change during play goes unnoticed.
 */
#include "frontend/DisableByDateRange.h"

#include <array>
#include <ctime>

#include "platform/engine/GameObject.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;
using namespace std::chrono;

namespace {

DisableByDateRange::Calendar& calendar() {
    static DisableByDateRange::Calendar source;
    return source;
}

struct DateRange {
    year_month_day first;
    year_month_day last;
    bool Contains(year_month_day day) const { return first <= day && day <= last; }
};

}  // namespace

bool DisableByDateRange::InSeason(const GameObject* object) {
    if (!object) return false;
    for (const DisableByDateRange* season :
         object->GetComponentsInChildren<DisableByDateRange>(Inactive::Include))
        if (season->IsDateRangeActive()) return true;
    return false;
}

void DisableByDateRange::Reflect(Fields& fields) {
    // "type" names the component kind in content, so the field goes by a longer name there.
    fields.Field("dateRangeType", type);
    fields.Property("dateRangeActive", [this] { return dateRangeActive; });
}

bool DisableByDateRange::InDateRange(Type type, year_month_day day) {
    const year y = day.year();
    std::array<DateRange, 2> ranges;
    if (type == Type::BIRTHDAY) {
        // The single spring range fills both slots, so the test at the end serves both types.
        const DateRange spring{y / April / 1, y / May / 30};
        ranges = {spring, spring};
    } else {
        // Both ranges are built from the day's own year, so a winter needs two. For 3 January 2024
        // the first starts only on 1 December 2024, but the second, 15 December 2023 to 6 January
        // 2024, contains the day.
        ranges = {DateRange{y / December / 1, (y + years(1)) / January / 6},
                  DateRange{(y - years(1)) / December / 15, y / January / 6}};
    }
    return ranges[0].Contains(day) || ranges[1].Contains(day);
}

year_month_day DisableByDateRange::Today() {
    if (calendar()) return calendar()();
    std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local = *std::localtime(&now);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 give January 2024.
    return year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1)) /
           day(static_cast<unsigned>(local.tm_mday));
}

void DisableByDateRange::SetCalendar(Calendar source) {
    calendar() = std::move(source);
}

void DisableByDateRange::Awake() {
    dateRangeActive = InDateRange(type, Today());
    if (dateRangeActive) {
        Log::Debug("Date range detected");
    } else {
        Log::Debug("Date range not detected");
        gameObject().SetActive(false);
    }
}

}  // namespace rotavo
