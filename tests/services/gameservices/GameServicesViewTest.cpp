/*
 * Opens the leaderboard and achievement pages of the main menu on prepared data files and reads
 * the texts they display. The files are written first, then the menu scene is loaded and the local
 * player signed in, and finally the services are asked to show a page. Objects are found by their
 * path in the scene, so the tests depend on its names and hierarchy. The last test plays crashes
 * in a level and reads the stored scores directly, without the menu.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/mainmenu/GameServicesView.h"
#include "frontend/mainmenu/LeaderboardContent.h"
#include "level/LevelSandbox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/gameservices/GameServices.h"
#include "services/gameservices/GooglePlayGamesConstants.h"
#include "services/gameservices/LocalAchievements.h"
#include "services/gameservices/LocalLeaderboards.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The prefixes end in a slash, so a child's path can be appended directly.
constexpr const char* VIEW = "MenuCanvas/GameServicesView/Panel/";
constexpr const char* BOARDS = "MenuCanvas/GameServicesView/Panel/LeaderboardsPage/";
constexpr const char* LIST = "MenuCanvas/GameServicesView/Panel/AchievementsPage/List/";

// The main menu as the game ships it, for a player signed in on this machine.
class GameServicesViewTest : public EngineTest {
protected:
    void OpenMenu() {
        SceneManager::LoadScene("menutest");
        Step();
        GameServices::Activate();
        GameServices::Authenticate({});
        StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
        ASSERT_TRUE(GameServices::IsAuthenticated());
    }
    static void WriteData(const char* file, const std::string& text) {
        // Call this before OpenMenu, so that the data are in place when the services start. The
        // temporary stream closes at the end of the statement, which flushes the file.
        std::ofstream(DataFolder::Resolve(file), std::ios::binary) << text;
    }
    static std::string TextAt(const std::string& path) {
        GameObject* object = SceneManager::Find(path);
        // A missing object and a hidden one give the same answer; "<no text>" means that the
        // object is visible but has no Text component.
        if (!object || !object->ActiveInHierarchy()) return "<not shown>";
        auto* text = object->GetComponent<ui::Text>();
        return text ? text->DisplayedText() : "<no text>";
    }
    static GameServicesView& View() {
        return *SceneManager::FindObjectOfType<GameServicesView>(Inactive::Include);
    }
};

TEST_F(GameServicesViewTest, TheLeaderboardsShowEachLevelsBestWithTheCurrentPlayerColoured) {
    // The local player comes second in the file but has the higher score, 12 against 3, so the
    // first row shows that the board is sorted. The name is spliced in because it depends on the
    // machine.
    WriteData(LocalLeaderboards::FILE_NAME, R"({"version": 1, "boards": {
        "leaderboard_highscore": [{"name": "zoe", "score": 3, "date": "2026-01-01"},
                                  {"name": ")" + GameServices::LocalUserName() +
                                                R"(", "score": 12, "date": "2026-01-02"}],
        "leaderboard_survival": [{"name": "zoe", "score": 75500, "date": "2026-01-01"}]}})");
    OpenMenu();
    GameServices::ShowLeaderboardUI();
    Step();

    const std::string oilRig = std::string(BOARDS) + "OilRig/Board/";
    auto* first = SceneManager::Find(oilRig + "LeaderboardRow/Rank");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextAt(oilRig + "LeaderboardRow/Rank"), "00001");
    EXPECT_EQ(TextAt(oilRig + "LeaderboardRow/Score"), "012") << "at least three digits";
    const Color highlight = SceneManager::Find(std::string(BOARDS) + "OilRig/Board")
                                ->GetComponent<LeaderboardContent>()
                                ->currentPlayerTextColor;
    // If the highlight were white, the colour checks on the two rows could not tell the current
    // player from the others.
    EXPECT_NE(highlight, (Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(first->GetComponent<ui::Text>()->color, highlight);
    // Cutting the trailing slash gives the path of the board itself. The second row is taken by
    // index, as the loading text is child 0 and the best score child 1.
    auto rows = SceneManager::Find(oilRig.substr(0, oilRig.size() - 1))->transform().Children();
    ASSERT_EQ(rows.size(), 3u) << "the loading text and two rows";
    Transform& second = *rows[2];
    EXPECT_EQ(second.Find("Name")->gameObject().GetComponent<ui::Text>()->text, "ZOE");
    EXPECT_EQ(second.Find("Rank")->gameObject().GetComponent<ui::Text>()->text, "00002");
    EXPECT_EQ(second.Find("Name")->gameObject().GetComponent<ui::Text>()->color,
              (Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(TextAt(oilRig + "LoadingText"), "<not shown>");

    // A board without scores keeps its loading text and uses it for the message.
    EXPECT_EQ(TextAt(std::string(BOARDS) + "Desert/Board/LoadingText"), "No results yet");
    // 75500 thousandths are 75.5 seconds, that is 1 minute, 15 seconds and 500 thousandths.
    EXPECT_EQ(TextAt(std::string(BOARDS) + "Survival/Board/LeaderboardRow/Score"), "01:15:500")
        << "thousandths of a second";
    EXPECT_EQ(TextAt(std::string(VIEW) + "AchievementsPage/Summary"), "<not shown>");
}

TEST_F(GameServicesViewTest, TheAchievementsShowLockedAndUnlockedPageByPage) {
    WriteData(LocalAchievements::FILE_NAME, R"({"version": 1, "unlocked": {
        "achievement_pest_control": "2026-03-04T05:06:07Z",
        "achievement_vacuum_rotavo": "2026-03-05T05:06:07Z"}})");
    OpenMenu();
    GameServices::ShowAchievementsUI();
    Step();

    EXPECT_EQ(TextAt(std::string(VIEW) + "Title"), "ACHIEVEMENTS");
    EXPECT_EQ(TextAt(std::string(VIEW) + "AchievementsPage/Summary"), "2 OF 28 UNLOCKED");
    EXPECT_EQ(TextAt(std::string(VIEW) + "AchievementsPage/PageText"), "1 / 4");
    EXPECT_EQ(TextAt(std::string(LIST) + "achievement_stuntman/Title"), "Stuntman");
    EXPECT_EQ(TextAt(std::string(LIST) + "achievement_stuntman/Status"), "LOCKED");
    // The status keeps the date of the stored timestamp and drops the time of day.
    EXPECT_EQ(TextAt(std::string(LIST) + "achievement_pest_control/Status"), "UNLOCKED 2026-03-04");
    EXPECT_EQ(TextAt(std::string(LIST) + "achievement_pest_control/Description"),
              "Knock a seagull out of the sky.");
    EXPECT_EQ(TextAt(std::string(BOARDS) + "OilRig/Header"), "<not shown>");

    // Invoking the first click handler directly needs no pointer input. Going back from page 1
    // leads to page 4, where other entries replace those of the first page.
    SceneManager::Find(std::string(VIEW) + "AchievementsPage/Previous")
        ->GetComponent<ui::Button>()
        ->onClick.front()
        .Invoke();
    Step();
    EXPECT_EQ(TextAt(std::string(VIEW) + "AchievementsPage/PageText"), "4 / 4") << "wraps around";
    EXPECT_EQ(TextAt(std::string(LIST) + "achievement_stuntman/Status"), "<not shown>");
    EXPECT_EQ(TextAt(std::string(LIST) + "achievement_vacuum_rotavo/Status"),
              "UNLOCKED 2026-03-05");
}

class LeaderboardReportTest : public LevelSandbox {};

// A crash reports the stage reached; the board keeps the best of them.
TEST_F(LeaderboardReportTest, ACrashKeepsTheBestStageOnTheLevelsBoard) {
    GameServices::Activate();
    GameServices::Authenticate({});
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    // The better stage comes first on purpose: a board that simply kept the latest report would
    // end with 2.
    for (int stage : {4, 2}) {
        LevelConfig::levelNumber = stage;
        LoadLevel();
        EndCameraDrive();
        // The crash sequence is started directly instead of flying into something, and three
        // seconds let it run before the next level is loaded.
        config().StartSequence(config().Continue());
        StepSeconds(3.0);
    }
    auto scores =
        GameServices::Leaderboards().Scores(GooglePlayGamesConstants::leaderboard_highscore);
    // Two reports by the same player leave a single entry.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 4);
}

}  // namespace
}  // namespace rotavo::test
