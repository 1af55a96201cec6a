/*
 * Plays through the main menu from the first start to quitting. Tests that need a particular
 * player set the saved flags first, because the menu reads them as its scene loads in OpenMenu;
 * they then call menu methods or tap scripted keys and check scene names, objects found by path
 * and static flags. Sign-in and scene changes take time, so a test has to step past the delay
 * before it looks at the result. Player state, preferences, the game services and the menu's
 * static requests live outside the scene, which lets a second OpenMenu act as a later start with
 * the same past.
 */
#include "frontend/mainmenu/MainMenu.h"

#include <string>

#include <gtest/gtest.h>

#include "frontend/hangar/SelectRotavo.h"
#include "frontend/mainmenu/GDPRDialog.h"
#include "frontend/mainmenu/GameServicesView.h"
#include "level/MusicPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "progress/GlobalPlayerState.h"
#include "services/gameservices/GameServices.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The real main menu scene, as a player of the given standing meets it.
class MainMenuTest : public EngineTest {
protected:
    // The step belongs to opening: callers look up objects and components right after this
    // returns. Flags that decide which dialogs appear must be set before the call.
    void OpenMenu() {
        SceneManager::LoadScene(MainMenu::SCENE);
        Step();
    }
    // Through the scene wipe and the load after it.
    void StepThroughWipe() { StepSeconds(1.0); }
    // Press and release are both issued before the single step, so the tap falls within that step
    // and no key stays held into the next Tap.
    void Tap(KeyCode key) {
        ScriptedInput::PressKey(key);
        ScriptedInput::ReleaseKey(key);
        Step();
    }
    // A path that finds nothing also gives false, so a test that must tell hidden from missing
    // checks Find itself first.
    static bool Shown(const char* path) {
        GameObject* object = SceneManager::ActiveScene().Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Looked up anew on each call, since a scene load replaces the menu object. It is dereferenced
    // unchecked, so a menu scene must be open.
    static MainMenu& Menu() { return *SceneManager::FindObjectOfType<MainMenu>(); }
    // Null stands for both a missing and a closed view, so tests assert on it before they call
    // Showing or Close.
    static GameServicesView* OpenView() {
        auto* view = SceneManager::FindObjectOfType<GameServicesView>();
        return view && view->IsOpen() ? view : nullptr;
    }
    static std::string SceneName() { return SceneManager::ActiveScene().Name(); }
    static GlobalPlayerState& Player() { return GlobalPlayerState::Instance(); }
    // Signed in on an earlier run, so the menu's silent sign-in succeeds.
    static void SignedInBefore() {
        // Both parts are needed: the cleared flag makes the menu try the silent sign-in, and the
        // stored key is what lets that succeed.
        Player().isFirstTimeGameServicesAuthentication = false;
        Preferences::SetInt(GameServices::SIGNED_IN_KEY, 1);
    }
    // Clears the flag without storing the key, so the menu tries the silent sign-in and finds no
    // known user.
    static void SignedOut() { Player().isFirstTimeGameServicesAuthentication = false; }

    static constexpr const char* CONSENT = "MenuCanvas/GDPRDialog";
    static constexpr const char* CONTROL_STYLE = "MenuCanvas/ControlStyleDialog";
    static constexpr const char* EXIT = "MenuCanvas/ExitDialog";
};

TEST_F(MainMenuTest, TheFirstStartDialogsFollowConsentTutorialAndTheEarlierAnswer) {
    // The first three fields are the player's state, the last two the dialogs expected for it.
    // With consent and tutorial true and the control style unanswered, the row expects no consent
    // dialog but the control style one.
    struct Case {
        bool consent, tutorial, controlAnswered;
        bool consentShown, controlShown;
    };
    const Case cases[] = {
        {false, false, false, true, false},  // the very first start
        {false, true, false, true, false},   // consent comes first
        {true, false, false, false, false},  // the control style waits for the tutorial
        {true, true, false, false, true},   {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "consent " << c.consent << ", tutorial " << c.tutorial
                                        << ", answered " << c.controlAnswered);
        // All three flags are written on every pass, because the player state outlasts the scene
        // load and would otherwise carry over from the row before.
        Player().isGDPRConsentGiven = c.consent;
        Player().HasPassedTutorial = c.tutorial;
        Player().isVirtualJoystickDialogShown = c.controlAnswered;
        OpenMenu();
        EXPECT_EQ(Shown(CONSENT), c.consentShown);
        EXPECT_EQ(Shown(CONTROL_STYLE), c.controlShown);
    }
}

TEST_F(MainMenuTest, AcceptingTheConsentKeepsItAndReloadsTheMenuWithoutTheDialog) {
    OpenMenu();
    ASSERT_TRUE(Shown(CONSENT));
    auto* play = SceneManager::ActiveScene().Find("MenuCanvas/Buttons/Play");
    EXPECT_FALSE(play->GetComponent<ui::Selectable>()->interactable)
        << "the menu behind the dialog cannot be used";
    SceneManager::FindObjectOfType<GDPRDialog>()->OnClickYes();
    StepThroughWipe();
    // The name is the same before and after the reload, so the hidden dialog checked next is what
    // shows that the answer took effect.
    EXPECT_EQ(SceneName(), MainMenu::SCENE);
    EXPECT_FALSE(Shown(CONSENT));
    // Replaces the state in memory with the saved one, so the flag can only be true here if
    // accepting wrote it out.
    GlobalPlayerState::Reload();
    EXPECT_TRUE(Player().isGDPRConsentGiven) << "the answer was saved";
}

TEST_F(MainMenuTest, DecliningTheConsentQuits) {
    OpenMenu();
    SceneManager::FindObjectOfType<GDPRDialog>()->OnClickNo();
    // No step comes between, so declining has to ask for the quit within the click itself, without
    // a wipe.
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(MainMenuTest, TheFirstMenuStartSignsInOnceAndLaterStartsSignInSilently) {
    OpenMenu();
    EXPECT_FALSE(GameServices::IsAuthenticated()) << "the answer comes later, not at once";
    // The extra tenth of a second carries the clock past the sign-in delay, so the check does not
    // hang on the exact step at which it ends.
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    EXPECT_TRUE(GameServices::IsAuthenticated());
    EXPECT_TRUE(MainMenu::activatedPlayServices);
    GlobalPlayerState::Reload();
    EXPECT_FALSE(Player().isFirstTimeGameServicesAuthentication) << "kept in the save";

    // Static state survives a scene load, so a new run is imitated by clearing it by hand. The
    // save and the preferences stay, and the silent sign-in must succeed with what the first
    // sign-in left there.
    GameServices::Reset();  // a new run of the game
    MainMenu::activatedPlayServices = false;
    OpenMenu();
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    EXPECT_TRUE(GameServices::IsAuthenticated()) << "the silent sign-in of a known user";
}

TEST_F(MainMenuTest, ABoardAskedForWhileSignedOutOpensOnceTheSignInSucceeds) {
    SignedOut();
    OpenMenu();
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    ASSERT_FALSE(GameServices::IsAuthenticated()) << "a silent sign-in knows no one yet";

    // Asking while signed out starts a sign-in and remembers the request. The view stays closed
    // after one step and opens only when the sign-in has succeeded.
    Menu().ShowLeaderboardUI();
    Step();
    EXPECT_EQ(OpenView(), nullptr);
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(OpenView()->Showing(), GameServicesView::Content::LEADERBOARDS);
    // The request is used up by opening the view; left set, it would open the board again after a
    // later sign-in.
    EXPECT_FALSE(MainMenu::askedToOpenBoard);

    OpenView()->Close();
    Menu().ShowAchievementUI();  // signed in now: at once
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(OpenView()->Showing(), GameServicesView::Content::ACHIEVEMENTS);
}

TEST_F(MainMenuTest, AFailedSignInKeepsTheRequestForTheNextMenuStart) {
    SignedInBefore();
    // Set before OpenMenu, because the silent sign-in begins with the menu's start.
    GameServices::SetSignInOutcome(GameServices::SignInOutcome::FAILURE);
    OpenMenu();
    Menu().ShowAchievementUI();
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    EXPECT_EQ(OpenView(), nullptr);
    EXPECT_TRUE(MainMenu::askedToOpenAchievementUI);

    GameServices::SetSignInOutcome(GameServices::SignInOutcome::SUCCESS);
    // Nothing asks for the achievements this time. The view can only come from the static request
    // that the failed sign-in left set, which outlives the first menu scene.
    OpenMenu();
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    ASSERT_NE(OpenView(), nullptr) << "the silent sign-in opened the view asked for";
    EXPECT_EQ(OpenView()->Showing(), GameServicesView::Content::ACHIEVEMENTS);
    EXPECT_FALSE(MainMenu::askedToOpenAchievementUI);
}

TEST_F(MainMenuTest, PlayWithoutTheTutorialGoesThroughTheLoadingScreenToTheLevel) {
    Player().isGDPRConsentGiven = true;
    OpenMenu();
    Menu().SelectRotavo();
    // Checked before any step: the music stops with the click, not when the scene changes.
    EXPECT_FALSE(MusicPlayer::Instance()->GetComponent<AudioSource>()->IsPlaying());
    StepThroughWipe();
    EXPECT_EQ(SceneName(), "loadingscreen");
    // Together 2.5 seconds, enough for the loading screen's stay and the change to the level.
    StepSeconds(1.5 + 1.0);
    EXPECT_EQ(SceneName(), SelectRotavo::loadedLevel);
}

TEST_F(MainMenuTest, PlayAfterTheTutorialOpensTheHangar) {
    Player().isGDPRConsentGiven = Player().HasPassedTutorial = true;
    // With the tutorial passed, an unanswered control style would bring up its dialog over the
    // menu.
    Player().isVirtualJoystickDialogShown = true;
    OpenMenu();
    Menu().SelectRotavo();
    StepThroughWipe();
    EXPECT_EQ(SceneName(), MainMenu::SELECT_ROTAVO_SCENE);
}

TEST_F(MainMenuTest, TheBackKeyClosesTheFrontmostThingElseAsksToExit) {
    Player().isGDPRConsentGiven = true;
    SignedInBefore();
    OpenMenu();
    GameObject& crossPromotion = GameObject::Create("CrossPromotion");
    Menu().crosspromoDialog = &crossPromotion;
    // Waits for the silent sign-in, so that the leaderboard call below opens the view at once
    // instead of leaving a request behind.
    StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
    Menu().ShowLeaderboardUI();
    ASSERT_NE(OpenView(), nullptr);

    // Four taps walk through the layers: the first closes the view, the second the
    // cross-promotion, the third opens the exit dialog and the fourth closes it. The checks after
    // each tap make sure that one key press does not act on two layers.
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(OpenView(), nullptr) << "the services' view closes first";
    EXPECT_TRUE(crossPromotion.ActiveSelf());
    EXPECT_FALSE(Shown(EXIT));
    Tap(KeyCode::ESCAPE);
    EXPECT_FALSE(crossPromotion.ActiveSelf()) << "then the cross-promotion";
    EXPECT_FALSE(Shown(EXIT));
    Tap(KeyCode::ESCAPE);
    EXPECT_TRUE(Shown(EXIT)) << "then the exit dialog opens";
    Tap(KeyCode::ESCAPE);
    EXPECT_FALSE(Shown(EXIT)) << "and closes";
    EXPECT_FALSE(engine.QuitRequested());
    auto* play = SceneManager::ActiveScene().Find("MenuCanvas/Buttons/Play");
    EXPECT_TRUE(play->GetComponent<ui::Selectable>()->interactable) << "the menu is usable again";
}

TEST_F(MainMenuTest, TheExitDialogQuitsOrStaysAndTakesTheFocus) {
    Player().isGDPRConsentGiven = true;
    OpenMenu();
    Menu().OpenExitDialog();
    // Gives the dialog time to move the focus to its own button before the selection is read.
    Step(2);
    GameObject* selected = ui::EventSystem::Current()->CurrentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Name(), "Stay") << "a stray Enter does not quit";
    Tap(KeyCode::RETURN);
    EXPECT_FALSE(Shown(EXIT));
    Menu().OpenExitDialog();
    Menu().Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(MainMenuTest, TheFirstKeyShowsTheFocusOnPlayAndTheNextConfirms) {
    Player().isGDPRConsentGiven = true;
    OpenMenu();
    Step();
    EXPECT_EQ(ui::EventSystem::Current()->CurrentSelectedGameObject(), nullptr)
        << "no highlight for a mouse player";
    // With nothing selected, the first key only puts the focus on Play; the second Return finds a
    // selected button and presses it. The tutorial flag is not set, so Play leads to the loading
    // screen and not to the hangar.
    Tap(KeyCode::RETURN);
    GameObject* selected = ui::EventSystem::Current()->CurrentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Name(), "Play");
    EXPECT_EQ(SceneName(), MainMenu::SCENE) << "the first key only shows the focus";
    Tap(KeyCode::RETURN);
    StepThroughWipe();
    EXPECT_EQ(SceneName(), "loadingscreen");
}

TEST_F(MainMenuTest, AKeyAfterAClickAwayFocusesTheOpenDialogNotTheMenuBehindIt) {
    OpenMenu();
    Step(2);
    // Consent has not been given, so its dialog is open here. With the selection cleared, the next
    // key must pick a button again, and it has to be the dialog's Yes rather than Play behind it.
    ui::EventSystem::Current()->SetSelectedGameObject(nullptr);  // a click on the dimmed menu
    Tap(KeyCode::DOWN_ARROW);
    GameObject* selected = ui::EventSystem::Current()->CurrentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Name(), "Yes");
}

TEST_F(MainMenuTest, ButtonsWithoutAnAddressAreHidden) {
    Player().isGDPRConsentGiven = true;
    OpenMenu();
    for (const char* link :
         {"MenuCanvas/Links/Web", "MenuCanvas/Links/Twitter", "MenuCanvas/Links/Facebook"}) {
        SCOPED_TRACE(link);
        // Shown is false for a missing object too, so the button's existence is asserted first.
        ASSERT_NE(SceneManager::ActiveScene().Find(link), nullptr);
        EXPECT_FALSE(Shown(link));
    }
    SceneManager::LoadScene("configuremenu");
    Step();
    EXPECT_FALSE(Shown("SettingsCanvas/Feedback"));
}

}  // namespace
}  // namespace rotavo::test
