/*
 * Checks how texts are looked up by key in one JSON table per culture, and how bad tables and
 * names are turned away. Localization keeps the current culture and its texts in static state, so
 * the tests reset it around their work. The fixture writes small tables to a temporary content
 * folder and points ContentFolder there. The last test reads the tables of the game itself
 * instead.
 */
#include "platform/localization/Localization.h"

#include <gtest/gtest.h>

#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "support/TempFolder.h"

namespace rotavo::platform {
namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(content / "localization");
        // The two tables differ on purpose: "ui.loading" is in the English one alone, which lets a
        // test see whether a missing Finnish text is borrowed from it.
        WriteTable("en", R"({"culture": "en", "name": "English",
                             "texts": {"ui.loading": "Loading...", "ui.hud.stage": "Stage"}})");
        WriteTable("fi",
                   R"({"culture": "fi", "name": "Suomi", "texts": {"ui.hud.stage": "Taso"}})");
        ContentFolder::SetPath(content.Path());
        // Drops whatever an earlier test selected from another folder, so that each test starts
        // with no culture.
        Localization::Reset();
    }
    void TearDown() override {
        // Forgets the temporary tables before the path goes back to the real content.
        Localization::Reset();
        ContentFolder::SetPath(previous);
    }
    void WriteTable(const std::string& culture, const std::string& json) {
        ASSERT_TRUE(FileSystem::WriteAll(content / "localization" / (culture + ".json"), json));
    }

    const std::filesystem::path previous = ContentFolder::Path();
    test::TempFolder content;
};

TEST_F(LocalizationTest, SelectedCultureGivesItsTexts) {
    EXPECT_TRUE(Localization::Initialize("en"));
    EXPECT_EQ(Localization::CurrentCulture(), "en");
    EXPECT_EQ(Localization::Get("ui.loading"), "Loading...");

    EXPECT_TRUE(Localization::HasCulture("fi"));
    EXPECT_TRUE(Localization::SelectCulture("fi"));
    EXPECT_EQ(Localization::CurrentCulture(), "fi");
    EXPECT_EQ(Localization::Get("ui.hud.stage"), "Taso");
    // The Finnish table has no such key, and the English text is not used in its place.
    EXPECT_EQ(Localization::Find("ui.loading"), std::nullopt);
}

TEST_F(LocalizationTest, TextsAskedBeforeAnySelectionComeFromTheDefault) {
    EXPECT_EQ(Localization::CurrentCulture(), "");
    // Asking for a text with no culture selected loads the default one, so this call is what
    // changes CurrentCulture from empty to "en".
    EXPECT_EQ(Localization::Get("ui.hud.stage"), "Stage");
    EXPECT_EQ(Localization::CurrentCulture(), "en");
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndWarnsOncePerCulture) {
    ASSERT_TRUE(Localization::Initialize("en"));
    LogCapture log;
    EXPECT_EQ(Localization::Get("slogan.1"), "slogan.1");
    EXPECT_EQ(Localization::Get("slogan.1"), "slogan.1");
    EXPECT_EQ(Localization::Get("slogan.2"), "slogan.2");
    // Find reports a missing key through its result and logs nothing; the warning belongs to Get.
    EXPECT_EQ(Localization::Find("slogan.3"), std::nullopt);
    EXPECT_EQ(log.Count("Missing localization key: slogan.1"), 1);
    EXPECT_EQ(log.Count("Missing localization key: slogan.2"), 1);
    EXPECT_EQ(log.Count("slogan.3"), 0);

    ASSERT_TRUE(Localization::SelectCulture("fi"));
    Localization::Get("slogan.1");
    // The capture still holds the English warning, so the count of 2 means one more for Finnish:
    // changing culture makes the same key worth a warning again.
    EXPECT_EQ(log.Count("Missing localization key: slogan.1"), 2);
}

TEST_F(LocalizationTest, AbsentCultureKeepsTheCurrentOne) {
    ASSERT_TRUE(Localization::Initialize("fi"));
    EXPECT_FALSE(Localization::HasCulture("de"));
    // The new table has to load before the old one is given up, so a failed selection leaves the
    // texts usable.
    EXPECT_FALSE(Localization::SelectCulture("de"));
    EXPECT_EQ(Localization::CurrentCulture(), "fi");
    EXPECT_EQ(Localization::Get("ui.hud.stage"), "Taso");
}

TEST_F(LocalizationTest, CultureNamesCannotReachOtherFiles) {
    // This file exists and has texts, so refusing "../outside" is down to the name and not to a
    // missing file.
    ASSERT_TRUE(FileSystem::WriteAll(content / "outside.json", R"({"texts": {"a": "b"}})"));
    ASSERT_TRUE(Localization::Initialize("en"));
    LogCapture log;
    for (const char* culture : {"../outside", "", "en/../en", "/etc/passwd"}) {
        EXPECT_FALSE(Localization::HasCulture(culture)) << culture;
        EXPECT_FALSE(Localization::SelectCulture(culture)) << culture;
        // Two calls with the same bad name leave a single warning.
        EXPECT_EQ(log.Count("Not a culture name: '" + std::string(culture) + "'"), 1) << log.Text();
    }
    EXPECT_EQ(Localization::CurrentCulture(), "en");
}

struct DamagedTable {
    const char* name;
    const char* json;
    // The start of the expected complaint: the place inside the JSON, then the reason or the line.
    const char* where;
    // Makes GoogleTest print the case by its name instead of by the bytes of its pointers.
    friend void PrintTo(const DamagedTable& table, std::ostream* os) { *os << table.name; }
};

class DamagedTableTest : public LocalizationTest,
                         public ::testing::WithParamInterface<DamagedTable> {};

TEST_P(DamagedTableTest, IsRefusedWithAWarningAndTheCurrentTableStays) {
    ASSERT_TRUE(Localization::Initialize("en"));
    // "xx" is written after "en" has loaded, so the test can tell a refused table from one that
    // replaced the current texts.
    WriteTable("xx", GetParam().json);
    LogCapture log;
    EXPECT_FALSE(Localization::SelectCulture("xx"));
    EXPECT_EQ(Localization::CurrentCulture(), "en");
    EXPECT_EQ(Localization::Get("ui.loading"), "Loading...");
    EXPECT_EQ(log.Count("content/localization/xx.json: " + std::string(GetParam().where)), 1)
        << log.Text();

    ContentReport report;
    // Validation reads the tables in the folder without selecting them. "en" and "fi" are sound,
    // so the one error has to come from "xx", with the same place as in the warning.
    Localization::Validate(report);
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].file, "content/localization/xx.json");
    EXPECT_NE(report.Errors()[0].Message().find(GetParam().where), std::string::npos)
        << report.Errors()[0].Message();
}

// In "NotJson", column 21 is the closing brace right after the comma. "NumberTooLarge" is
// well-formed JSON, but 1e999 does not fit a double, so it fails at the value's own place. The
// case names become part of the test names, where GoogleTest does not allow spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTableTest,
    ::testing::Values(
        DamagedTable{"NotJson", R"({"texts": {"a": "b",})", "/: line 1, column 21: not valid JSON"},
        DamagedTable{"Truncated", R"({"culture": "xx", "texts": {"a": "b", "c)", "/: line 1"},
        DamagedTable{"NumberTooLarge", R"({"texts": {"a": 1e999}})", "/texts/a: line 1"},
        DamagedTable{"NotAnObject", R"(["a"])", "/: expected an object"},
        DamagedTable{"NoTexts", R"({"culture": "xx"})", "/texts: missing"},
        DamagedTable{"TextsNotAnObject", R"({"texts": ["a"]})", "/texts: expected an object"},
        DamagedTable{"TextNotAString", R"({"texts": {"ui.a": 3}})",
                     "/texts/ui.a: expected a string"},
        DamagedTable{"NameNotAString", R"({"name": 1, "texts": {}})", "/name: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ValidationChecksEveryTableAndPassesSoundOnes) {
    ContentReport report;
    Localization::Validate(report);
    // The message after << is evaluated just on failure, so an empty error list is never indexed.
    EXPECT_TRUE(report.Ok()) << report.Errors()[0].Message();
    // The file name decides the culture, so a table that claims another one is an error even
    // though it is otherwise well formed.
    WriteTable("de", R"({"culture": "fi", "texts": {}})");
    Localization::Validate(report);
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].Message(),
              "content/localization/de.json: /culture: says it is culture 'fi'; used as 'de'");
}

// Every table shipped with the game loads cleanly.
TEST(LocalizationContentTest, EveryTableLoads) {
    Localization::Reset();
    std::string error;
    auto tables = FileSystem::ListFiles(ContentFolder::Resolve("localization"), ".json", &error);
    ASSERT_FALSE(tables.empty()) << error;
    for (const auto& table : tables) {
        // A new capture for each table ties a warning to the table that caused it.
        LogCapture log;
        EXPECT_TRUE(Localization::SelectCulture(table.stem().string())) << table;
        EXPECT_EQ(log.Text(), "") << table;
    }
    // Leaves the last table of the loop, so the text below comes from the default culture.
    Localization::Reset();
    EXPECT_EQ(Localization::Get("ui.loading"), "Loading...");
    Localization::Reset();
}

}  // namespace
}  // namespace rotavo::platform
