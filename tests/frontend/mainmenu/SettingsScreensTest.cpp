/*
 * Checks the screens around the main menu: the volume toggles, moving by keys, the way back from
 * the credits and the loading screen, and with them the reading of link addresses and the opening
 * of web pages. Screen tests load a scene by name, act on its objects or tap keys, then step until
 * the change is done. The link parser and the browser need no scene and run as plain tests. The
 * chosen level, the loaded links and the browser's opener are static, so what one test sets can
 * reach the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/hangar/SelectRotavo.h"
#include "frontend/mainmenu/ConfigureMenu.h"
#include "frontend/mainmenu/HideWithoutAddress.h"
#include "frontend/mainmenu/LoadingScreen.h"
#include "frontend/mainmenu/WebLinks.h"
#include "level/SplashScreen.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Browser.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class SettingsScreensTest : public EngineTest {
protected:
    void Open(const char* scene) {
        SceneManager::LoadScene(scene);
        Step();
    }
    void Tap(KeyCode key) {
        ScriptedInput::PressKey(key);
        ScriptedInput::ReleaseKey(key);
        Step();
    }
    static std::string SceneName() { return SceneManager::ActiveScene().Name(); }
    // The row is the name of an object in the settings panel. Nothing here is checked for null, so
    // the settings scene must be open and the row must exist.
    static ui::Toggle& Toggle(const char* row) {
        return *SceneManager::ActiveScene()
                    .Find(std::string("SettingsCanvas/Panel/") + row + "/Toggle")
                    ->GetComponent<ui::Toggle>();
    }
    static std::string ToggleText(const char* row) {
        return SceneManager::ActiveScene()
            .Find(std::string("SettingsCanvas/Panel/") + row + "/Toggle/Label")
            ->GetComponent<ui::Text>()
            ->DisplayedText();
    }
    // A parameter without a value gives 1, which differs from the 0 expected at full volume, so a
    // missing one cannot pass for an unmuted one.
    static float Mixer(const char* parameter) {
        return AudioMixer::Load(SplashScreen::MIXER)->GetFloat(parameter).value_or(1.f);
    }
};

TEST_F(SettingsScreensTest, TheTogglesMuteAtOnceAndKeepTheChoiceInThePreferences) {
    struct Case {
        const char* row;
        const char* key;
    };
    for (Case c :
         {Case{"Music", SplashScreen::MUSIC_VOLUME}, Case{"Sound", SplashScreen::SOUND_VOLUME}}) {
        SCOPED_TRACE(c.row);
        Open(ConfigureMenu::SCENE);
        // The switch means muted, so its label runs the other way: off reads "ON" because the
        // sound is on, and on reads "OFF".
        EXPECT_FALSE(Toggle(c.row).IsOn()) << "nothing stored: full volume";
        EXPECT_EQ(ToggleText(c.row), "ON");

        Toggle(c.row).SetIsOn(true);
        // Read without a step in between, so the mixer has to change within SetIsOn.
        EXPECT_FLOAT_EQ(Mixer(c.key), AudioMixer::SILENT_DECIBELS);
        EXPECT_EQ(ToggleText(c.row), "OFF");
        // Drops the values in memory, so the next read shows what reached the file. The defaults
        // passed to GetFloat differ from the expected values, so a missing key fails the check.
        Preferences::Reload();
        EXPECT_FLOAT_EQ(Preferences::GetFloat(c.key, 0.f), AudioMixer::SILENT_DECIBELS)
            << "written to the file";

        Open(ConfigureMenu::SCENE);
        EXPECT_TRUE(Toggle(c.row).IsOn()) << "read back on the next visit";
        Toggle(c.row).SetIsOn(false);
        EXPECT_FLOAT_EQ(Mixer(c.key), 0.f);
        EXPECT_FLOAT_EQ(Preferences::GetFloat(c.key, -1.f), 0.f);
    }
}

TEST_F(SettingsScreensTest, TheArrowKeysWalkTheSettingsInOrder) {
    Open(ConfigureMenu::SCENE);
    // The parent's name is included because the three switches are all called "Toggle" and could
    // not be told apart by their own names.
    auto selected = [] {
        GameObject* object = ui::EventSystem::Current()->CurrentSelectedGameObject();
        return object ? object->transform().Parent()->gameObject().Name() + "/" + object->Name()
                      : std::string("nothing");
    };
    // The first press starts from no selection and lands on the top row. Back appears twice
    // because the sixth press must stay there: the walk stops at the ends and does not wrap round.
    // The list for the way up ends with Music twice for the same reason.
    const char* down[] = {"Music/Toggle",  "Sound/Toggle",        "Steering/Toggle",
                          "Panel/Credits", "SettingsCanvas/Back", "SettingsCanvas/Back"};
    for (const char* expected : down) {
        Tap(KeyCode::DOWN_ARROW);
        EXPECT_EQ(selected(), expected);
    }
    const char* up[] = {"Panel/Credits", "Steering/Toggle", "Sound/Toggle", "Music/Toggle",
                        "Music/Toggle"};
    for (const char* expected : up) {
        Tap(KeyCode::UP_ARROW);
        EXPECT_EQ(selected(), expected);
    }
}

TEST_F(SettingsScreensTest, TheBackKeyLeadsFromCreditsToSettingsToTheMainMenu) {
    Open("creditsmenu");
    Tap(KeyCode::ESCAPE);
    // The key only starts the change of scene; the second Escape must come after it, when the
    // settings screen is there to receive it.
    StepSeconds(1.0);
    EXPECT_EQ(SceneName(), ConfigureMenu::SCENE);
    Tap(KeyCode::ESCAPE);
    StepSeconds(1.0);
    EXPECT_EQ(SceneName(), "menutest");
}

TEST_F(SettingsScreensTest, TheLoadingScreenOpensTheChosenLevelOrElseTheOilRig) {
    for (const char* level : {"sample", "nosuchlevel"}) {
        SCOPED_TRACE(level);
        SelectRotavo::loadedLevel = level;
        LogCapture log;
        Open(LoadingScreen::SCENE);
        // After 1.0 second the hint must still be up; after 2.5 in all the next scene must be
        // open.
        StepSeconds(1.0);
        EXPECT_EQ(SceneName(), LoadingScreen::SCENE) << "the hint stays a moment";
        StepSeconds(1.5);
        // "sample" opens under its own name with no message. "nosuchlevel" must end in the
        // fallback level with exactly one message, so the player is never left on the loading
        // screen.
        bool exists = std::string(level) == "sample";
        EXPECT_EQ(SceneName(), exists ? level : LoadingScreen::FALLBACK_LEVEL);
        EXPECT_EQ(log.Count("No level scene \"nosuchlevel\""), exists ? 0 : 1) << log.Text();
    }
    // The static would otherwise carry "nosuchlevel" into later tests.
    SelectRotavo::loadedLevel = "testscene";
}

TEST(WebLinksTest, AFileIsReadEntryByEntryAndABadOneLeavesTheLinksEmpty) {
    struct Case {
        const char* text;
        const char* web;
        const char* twitter;
        const char* warning;  // empty: none
    };
    // In the second row the number 7 costs only the "web" entry, and the valid "twitter" address
    // beside it is kept. An array or broken JSON leaves both links empty.
    const Case cases[] = {
        {R"({"web": "https://rotavo.example", "twitter": ""})", "https://rotavo.example", "", ""},
        {R"({"web": 7, "twitter": "https://t.example"})", "", "https://t.example",
         "links.json: \"web\" must be a text"},
        {R"({"blog": "https://b.example"})", "", "", "links.json: unknown address \"blog\""},
        {R"(["https://rotavo.example"])", "", "", "links.json: expected an object"},
        {R"({"web": )", "", "", "links.json: line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        WebLinks links = WebLinks::Parse(c.text, "content/settings/links.json");
        EXPECT_EQ(links.web, c.web);
        EXPECT_EQ(links.twitter, c.twitter);
        // A named warning must appear exactly once. Where none is named the whole log must be
        // empty, so an unexpected message fails the row as well.
        if (*c.warning)
            EXPECT_EQ(log.Count(c.warning), 1) << log.Text();
        else
            EXPECT_EQ(log.Text(), "");
    }
}

TEST_F(SettingsScreensTest, ALinkButtonShowsWhenTheBuildGivesItsAddress) {
    ContentSandbox content;
    content.Write(WebLinks::FILE, R"({"web": "https://rotavo.example"})");
    WebLinks::Reload();
    GameObject& web = GameObject::Create("Web");
    // The component decides as it is added, with no step after it, so the file must be written and
    // the links reloaded before this line.
    web.AddComponent<HideWithoutAddress>();  // the web page by default
    EXPECT_TRUE(web.ActiveSelf());

    content.Write(WebLinks::FILE, "");
    WebLinks::Reload();
    // The capture begins after Reload and still has to see the warning, so the file is read only
    // when the component asks for an address. Reading it inside Reload would log too early for
    // this check.
    LogCapture log;
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.AddComponent<HideWithoutAddress>();
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_EQ(log.Count("content/settings/links.json"), 1) << log.Text();
}

TEST(BrowserTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // Collects the addresses instead of starting a browser. The lambda refers to the local vector,
    // so the opener has to be taken out again before the test returns.
    Browser::SetOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://rotavo.example/feedback?from=menu", true},
        {"HTTP://rotavo.example", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://rotavo.example", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://rotavo.example --new-window", false},
        {"https://rotavo.example\n/evil", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        LogCapture log;
        EXPECT_EQ(Browser::OpenURL(c.address), c.opens);
        // A refused address must not reach the opener at all and leaves one message; an accepted
        // one reaches it once and logs no refusal.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(log.Count("only http and https addresses are opened"), c.opens ? 0 : 1);
    }
    // Removes the lambda while the vector it refers to still exists.
    Browser::SetOpener({});
}

}  // namespace
}  // namespace rotavo::test
