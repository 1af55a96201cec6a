/*
 * Checks that start-up switches the game to English if an English table can be loaded and
 * otherwise keeps the current language and logs why. Each test runs against a temporary content
 * folder in which Finnish is already selected, then adds an intact, absent or damaged English
 * table before calling Init. The logger mode, content folder and localization are process-wide, so
 * the fixture puts them back.
 */
#include "services/LanguageInitializer.h"

#include <gtest/gtest.h>

#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/localization/Localization.h"
#include "support/TempFolder.h"

namespace rotavo {
namespace {

using platform::ContentFolder;
using platform::FileSystem;
using platform::Localization;
using platform::LogCapture;
using platform::Logger;

constexpr const char* NOT_AVAILABLE =
    "The device language is not available in the current application. Loading default.";

class LanguageInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::SetDevelopmentBuild(true);
        std::filesystem::create_directory(content / "localization");
        WriteTable("fi", R"({"texts": {"ui.hud.stage": "Taso"}})");
        ContentFolder::SetPath(content.Path());
        // Reset follows the change of folder, so that selecting Finnish starts from the temporary
        // tables. Starting in Finnish makes a switch to English distinguishable from no change.
        Localization::Reset();
        ASSERT_TRUE(Localization::SelectCulture("fi"));
    }
    void TearDown() override {
        Localization::Reset();
        ContentFolder::SetPath(previousContent);
        Logger::SetDevelopmentBuild(wasDevelopment);
    }
    void WriteTable(const std::string& culture, const std::string& json) {
        // A failing ASSERT in a helper returns from the helper alone; the calling test goes on.
        ASSERT_TRUE(FileSystem::WriteAll(content / "localization" / (culture + ".json"), json));
    }

    // These initializers run at construction, before SetUp changes the values they save.
    const bool wasDevelopment = Logger::IsDevelopmentBuild();
    const std::filesystem::path previousContent = ContentFolder::Path();
    // As a member the folder outlives TearDown, so the content path points elsewhere before the
    // folder is destroyed.
    test::TempFolder content;
};

TEST_F(LanguageInitializerTest, SwitchesToEnglishWhenItsTableExists) {
    WriteTable("en", R"({"texts": {"ui.hud.stage": "Stage"}})");
    LogCapture log;
    LanguageInitializer::Init();
    EXPECT_EQ(Localization::CurrentCulture(), "en");
    EXPECT_EQ(Localization::Get("ui.hud.stage"), "Stage");
    // Comparing the whole text also proves that nothing else was logged.
    EXPECT_EQ(log.Text(), "Selected language: en\n");
}

TEST_F(LanguageInitializerTest, KeepsTheLanguageWhenEnglishIsAbsent) {
    LogCapture log;
    LanguageInitializer::Init();
    EXPECT_EQ(Localization::CurrentCulture(), "fi");
    EXPECT_EQ(log.Text(), std::string(NOT_AVAILABLE) + "\n");
}

TEST_F(LanguageInitializerTest, KeepsTheLanguageWhenEnglishIsDamaged) {
    // The JSON breaks off before the value of "texts", so the file exists but cannot be parsed.
    WriteTable("en", R"({"texts": )");
    LogCapture log;
    LanguageInitializer::Init();
    EXPECT_EQ(Localization::CurrentCulture(), "fi");
    EXPECT_EQ(log.Count(NOT_AVAILABLE), 1) << log.Text();
    // A damaged table also gets a message naming the file, beside the one about the default.
    EXPECT_EQ(log.Count("en.json"), 1) << log.Text();
}

}  // namespace
}  // namespace rotavo
