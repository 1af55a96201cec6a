#pragma once

#include <chrono>
#include <functional>

#include "platform/engine/Component.h"

namespace rotavo {

// A seasonal switch: it keeps its object active only within its season, and tells others (people,
// crates, the model list, the menu music) through its "dateRangeActive" property.
class DisableByDateRange : public platform::Component {
public:
    enum class Type { CHRISTMAS, BIRTHDAY };

    // Today's local date; replaceable so that tests can pick the day.
    using Calendar = std::function<std::chrono::year_month_day()>;

    Type type = Type::CHRISTMAS;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    bool IsDateRangeActive() const { return dateRangeActive; }
    // True when the object or one of its children carries a switch whose season it is (what the
    // seasonal looks of people and crates ask); false for none.
    static bool InSeason(const platform::GameObject* object);

    // Whether the day lies in one of the type's two ranges, both ends included.
    static bool InDateRange(Type type, std::chrono::year_month_day day);

    static std::chrono::year_month_day Today();
    // An empty calendar goes back to the local clock.
    static void SetCalendar(Calendar calendar);

private:
    bool dateRangeActive = false;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::DisableByDateRange::Type, "CHRISTMAS", "BIRTHDAY");
