/*
 * Runs the menu from its Start sequence and from operations that content calls by name. Start
 * signs in, loads promotions, shows at most one first-start dialog and then lets the ads run, in
 * an order where later steps rely on earlier ones. Update sends the cancel button to Back, which
 * closes one thing at a time. Leaderboard and achievement requests may have to wait for a sign-in,
 * so they are remembered in static flags that ProcessAuthentication picks up when the answer
 * arrives.
 */
#include "frontend/mainmenu/MainMenu.h"

#include "frontend/hangar/SelectRotavo.h"
#include "frontend/mainmenu/GameServicesView.h"
#include "frontend/mainmenu/WebLinks.h"
#include "level/MusicPlayer.h"
#include "level/SceneTransition.h"
#include "level/tutorial/TutorialScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/net/Browser.h"
#include "progress/GlobalPlayerState.h"
#include "services/LanguageInitializer.h"
#include "services/PlatformUtil.h"
#include "services/ads/AdManager.h"
#include "services/analytics/Analytics.h"
#include "services/gameservices/GameServices.h"
#include "services/promotion/CrossPromo.h"
#include "services/promotion/PromotionManager.h"
#include "services/rating/AppiraterUtil.h"

namespace rotavo {

using namespace platform;

namespace {

bool IsPhone(PlatformUtil::Platform platform) {
    return platform == PlatformUtil::Platform::ANDROID_DEVICE ||
           platform == PlatformUtil::Platform::IOS_DEVICE;
}

// A dialog not set in content is skipped, so callers need no check of their own.
void SetShown(const Ref<GameObject>& dialog, bool shown) {
    if (GameObject* object = dialog.Get()) object->SetActive(shown);
}

// Asks for the whole hierarchy: a dialog that is active itself but sits under an inactive parent
// does not count as shown.
bool IsShown(const Ref<GameObject>& dialog) {
    GameObject* object = dialog.Get();
    return object && object->ActiveInHierarchy();
}

}  // namespace

void MainMenu::Reflect(Fields& fields) {
    fields.Field("exitDialog", exitDialog);
    fields.Field("crosspromoDialog", crosspromoDialog);
    fields.Field("virtualJoystickDialog", virtualJoystickDialog);
    fields.Field("gdprDialog", gdprDialog);
    // The names are what content refers to, so renaming one breaks the buttons bound to it.
    fields.Operation("SelectRotavo", [this] { SelectRotavo(); });
    fields.Operation("ShowLeaderboardUI", [this] { ShowLeaderboardUI(); });
    fields.Operation("ShowAchievementUI", [this] { ShowAchievementUI(); });
    fields.Operation("ShowConfigureScene", [this] { ShowConfigureScene(); });
    fields.Operation("ShowTwitter", [this] { ShowTwitter(); });
    fields.Operation("ShowFacebook", [this] { ShowFacebook(); });
    fields.Operation("ShowWeb", [this] { ShowWeb(); });
    fields.Operation("OpenCrossPromoDialog", [this] { OpenCrossPromoDialog(); });
    fields.Operation("CloseCrossPromoDialog", [this] { CloseCrossPromoDialog(); });
    fields.Operation("OpenExitDialog", [this] { OpenExitDialog(); });
    fields.Operation("CloseExitDialog", [this] { CloseExitDialog(); });
    fields.Operation("Quit", [this] { Quit(); });
}

void MainMenu::Start() {
    if (Time::TargetFrameRate() != TARGET_FRAME_RATE) Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    LanguageInitializer::Init();
    // The desktop and Apple TV keep the EMP flags their models were bought with.
    GlobalPlayerState::ReapplyEmpVulnerability();
    if (MusicPlayer* music = MusicPlayer::Instance()) music->StartMenuMusic();
    SignIn();
    Analytics::CustomEvent("menu");
    StartPromotionLoading();
    if (IsPhone(PlatformUtil::Current())) AppiraterUtil::InitAppirater();
    // Must come before the ads: OpenCrossPromoDialog, their callback, gives way to a first-start
    // dialog only if that is already on screen.
    ShowFirstStartDialog();
    if (auto* ads = SceneManager::FindObjectOfType<AdManager>())
        ads->ShowInterstitialIfNeeded([this] { OpenCrossPromoDialog(); });
}

void MainMenu::SignIn() {
    // The flag is static, so coming back to the menu does not set the services up a second time.
    if (!activatedPlayServices) {
        GameServices::InitializeInstance(GameServices::DefaultConfiguration());
        GameServices::SetDebugLogEnabled(true);
        GameServices::Activate();
        activatedPlayServices = true;
    }
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    // The full sign-in is started from here only once per saved player. The flag is cleared and
    // saved without waiting for the result, so a refusal is not followed by another request at the
    // next start; later visits use just the silent attempt below.
    if (player.isFirstTimeGameServicesAuthentication) {
        GameServices::Authenticate(ProcessAuthentication);
        player.isFirstTimeGameServicesAuthentication = false;
        GlobalPlayerState::Save();
    }
    GameServices::AuthenticateSilently(ProcessAuthentication);
}

void MainMenu::ShowFirstStartDialog() {
    // Consent goes first and hides the control question until a later visit. A player who has
    // consented but not passed the tutorial gets neither dialog.
    const GlobalPlayerState& player = GlobalPlayerState::Instance();
    if (!player.isGDPRConsentGiven)
        SetShown(gdprDialog, true);
    else if (player.HasPassedTutorial && !player.isVirtualJoystickDialogShown)
        SetShown(virtualJoystickDialog, true);
}

void MainMenu::Update() {
    if (Input::GetButtonDown("Cancel")) Back();
}

// The frontmost thing the player can close closes; with nothing open the exit dialog asks.
void MainMenu::Back() {
    // One press closes one thing, in this order. If both the exit and the cross-promotion dialogs
    // are shown, the first press closes the exit dialog and the second the other.
    auto* view = SceneManager::FindObjectOfType<GameServicesView>();
    if (view && view->IsOpen())
        view->Close();
    else if (IsShown(exitDialog))
        CloseExitDialog();
    else if (IsShown(crosspromoDialog))
        CloseCrossPromoDialog();
    else
        OpenExitDialog();
}

void MainMenu::SelectRotavo() {
    if (GlobalPlayerState::Instance().HasPassedTutorial) {
        SceneTransition::GoTo(SELECT_ROTAVO_SCENE);
        return;
    }
    // A new player learns to fly first.
    if (MusicPlayer* music = MusicPlayer::Instance()) music->StopMusic();
    // Set before the transition, because the loading scene reads it to decide which level to open.
    SelectRotavo::loadedLevel = TutorialScene::SCENE;
    SceneTransition::GoTo(LOADING_SCENE);
}

void MainMenu::ShowConfigureScene() {
    SceneTransition::GoTo(CONFIGURE_SCENE);
}

void MainMenu::ShowTwitter() {
    Browser::OpenURL(WebLinks::Current().twitter);
}

void MainMenu::ShowFacebook() {
    Browser::OpenURL(WebLinks::Current().facebook);
}

void MainMenu::ShowWeb() {
    Browser::OpenURL(WebLinks::Current().web);
}

void MainMenu::StartPromotionLoading() {
    PromotionManager* promotions = PromotionManager::Instance();
    if (!promotions) return;
    promotions->Init(CrossPromo::GetUrl(WebLinks::Current().crossPromotion));
    // A manager that has already finished keeps its result, so returning to the menu does not load
    // again.
    if (!promotions->IsFinished()) promotions->StartLoading();
}

// An empty list is no dialog worth opening: the built-in record names no games. A first-start
// question comes first: two dialogs at once would leave the one in front unusable.
void MainMenu::OpenCrossPromoDialog() {
    if (IsShown(gdprDialog) || IsShown(virtualJoystickDialog)) return;
    PromotionManager* promotions = PromotionManager::Instance();
    // The list may still be loading or have failed when the ad callback fires; the dialog then
    // simply stays closed.
    if (promotions && !promotions->GetPromotionData().promotions.empty())
        SetShown(crosspromoDialog, true);
}

void MainMenu::CloseCrossPromoDialog() {
    SetShown(crosspromoDialog, false);
}

void MainMenu::OpenExitDialog() {
    SetShown(exitDialog, true);
}

void MainMenu::CloseExitDialog() {
    SetShown(exitDialog, false);
}

void MainMenu::Quit() {
    if (Engine* engine = Engine::Current()) engine->Quit();
}

// Raises the flag before looking at the sign-in, so that the request survives the wait. Signed
// out, it starts the sign-in and returns; on success ProcessAuthentication sees the flag and calls
// Board again, which now shows the view and lowers the flag. Signed in, the flag goes up and down
// within one call.
void MainMenu::Board() {
    askedToOpenBoard = true;
    if (!GameServices::IsAuthenticated()) {
        GameServices::Authenticate(ProcessAuthentication);
        return;
    }
    GameServices::ShowLeaderboardUI();
    askedToOpenBoard = false;
}

// Follows the same steps as Board, with its own flag.
void MainMenu::AchievementUI() {
    askedToOpenAchievementUI = true;
    if (!GameServices::IsAuthenticated()) {
        GameServices::Authenticate(ProcessAuthentication);
        return;
    }
    GameServices::ShowAchievementsUI();
    askedToOpenAchievementUI = false;
}

// Static, as the answer may come after the menu that asked has gone. A failure leaves the flags
// raised, so a later success, even a silent one, still opens the view. Each success opens one view
// at most, the leaderboard before the achievements.
void MainMenu::ProcessAuthentication(bool success) {
    if (!success) return;
    if (askedToOpenBoard)
        Board();
    else if (askedToOpenAchievementUI)
        AchievementUI();
}

}  // namespace rotavo
