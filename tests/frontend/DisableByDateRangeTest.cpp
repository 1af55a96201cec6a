/*
 * Checks the seasonal switch in three steps: the date rule alone, a component that deactivates its
 * own object out of season, and people created from the level template. The current day comes from
 * a replaceable static calendar, which the tests set before they create objects because the
 * component has already decided when AddComponent returns. The rule is tested against fixed dates
 * first, and the last test then uses it as its expected value.
 */
#include "frontend/DisableByDateRange.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "rescue/Human.h"
#include "support/EngineTest.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;
using namespace std::chrono;
using Type = DisableByDateRange::Type;

// The days lie on both sides of each boundary. Christmas runs from 1 December to 6 January across
// the turn of the year, so 6 January is in and 7 January is out. The birthday season runs from 1
// April to 30 May, so 31 May is already out.
TEST(DisableByDateRangeTest, SeasonsIncludeBothEnds) {
    struct Case {
        Type type;
        year_month_day day;
        bool active;
    };
    const Case cases[] = {
        {Type::CHRISTMAS, 2027y / January / 3, true},  // last year's season
        {Type::CHRISTMAS, 2027y / January / 6, true},
        {Type::CHRISTMAS, 2027y / January / 7, false},
        {Type::CHRISTMAS, 2026y / November / 30, false},
        {Type::CHRISTMAS, 2026y / December / 1, true},
        {Type::CHRISTMAS, 2026y / December / 31, true},
        {Type::BIRTHDAY, 2026y / March / 31, false},
        {Type::BIRTHDAY, 2026y / April / 1, true},
        {Type::BIRTHDAY, 2026y / May / 30, true},
        {Type::BIRTHDAY, 2026y / May / 31, false},
        {Type::BIRTHDAY, 2026y / December / 25, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisableByDateRange::InDateRange(c.type, c.day), c.active)
            << EnumName(c.type) << " on " << static_cast<int>(c.day.year()) << "-"
            << static_cast<unsigned>(c.day.month()) << "-" << static_cast<unsigned>(c.day.day());
}

class DateRangeSwitchTest : public EngineTest {
protected:
    // A switch on a child of a person-like object, created on the given day.
    DisableByDateRange& SwitchOn(year_month_day day) {
        // Must come before AddComponent, which reads the day. The lambda holds its own copy of the
        // day and so stays valid after this method returns.
        DisableByDateRange::SetCalendar([day] { return day; });
        GameObject& owner = GameObject::Create(scene(), "Owner");
        // Being a child lets a test tell whether the switch turned off its own object or the
        // parent as well.
        GameObject& look = GameObject::Create(scene(), "SeasonalLook", &owner.transform());
        return look.AddComponent<DisableByDateRange>();
    }

    // The flag as others read it: by the property's name.
    static bool PublishedFlag(DisableByDateRange& component) {
        // Asks for one property by name while the component reflects itself, and ignores plain
        // fields. If no property has that name, the value stays false, so it is the in-season test
        // that proves the flag is published at all.
        class Reader final : public Fields {
        public:
            bool value = false;

        protected:
            void Visit(std::string_view, FieldAccess, FieldFlag) override {}
            bool WantsProperty(std::string_view name) override { return name == "dateRangeActive"; }
            void ReceiveProperty(std::string_view, FieldValue received) override {
                value = std::get<bool>(received);
            }
        } reader;
        component.Reflect(reader);
        return reader.value;
    }
};

TEST_F(DateRangeSwitchTest, InSeasonTheObjectStaysAndTheFlagIsPublished) {
    LogCapture log;
    DisableByDateRange& inSeason = SwitchOn(2026y / December / 25);
    EXPECT_TRUE(inSeason.IsDateRangeActive());
    EXPECT_TRUE(PublishedFlag(inSeason));
    EXPECT_TRUE(inSeason.gameObject().ActiveSelf());
    EXPECT_EQ(log.Count("Date range detected"), 1);
}

TEST_F(DateRangeSwitchTest, OutOfSeasonTheSwitchDeactivatesItsOwnObjectOnly) {
    LogCapture log;
    DisableByDateRange& outOfSeason = SwitchOn(2027y / January / 7);
    EXPECT_FALSE(outOfSeason.IsDateRangeActive());
    EXPECT_FALSE(PublishedFlag(outOfSeason));
    EXPECT_FALSE(outOfSeason.gameObject().ActiveSelf());
    EXPECT_TRUE(outOfSeason.transform().Parent()->gameObject().ActiveSelf());
    EXPECT_EQ(log.Count("Date range not detected"), 1);
}

TEST_F(DateRangeSwitchTest, PeopleDressAsSantaOnlyInTheChristmasSeason) {
    for (year_month_day day : {2026y / December / 25, 2027y / January / 7}) {
        const bool season = DisableByDateRange::InDateRange(Type::CHRISTMAS, day);
        DisableByDateRange::SetCalendar([day] { return day; });
        // The equality has to hold for five people in a row: in season each one is a Santa, out of
        // season none is.
        for (int i = 0; i < 5; ++i) {
            GameObject* person = &TemplateInstance("Level/Person");
            Step();
            EXPECT_EQ(person->GetComponent<Human>()->type == Human::HumanType::CHRISTMAS_SANTA,
                      season)
                << static_cast<unsigned>(day.month()) << "/" << static_cast<unsigned>(day.day());
        }
    }
}

}  // namespace
}  // namespace rotavo::test
