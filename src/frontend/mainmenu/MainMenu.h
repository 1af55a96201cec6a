#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// The main menu's controller: the first-start dialogs (data consent, control style), the game
// services' sign-in and views, the way to play, the settings, the maker's pages and the exit
// dialog, which the back key opens.
class MainMenu : public platform::Component {
public:
    static constexpr const char* SCENE = "menutest";
    static constexpr const char* SELECT_ROTAVO_SCENE = "selectrotavo";
    static constexpr const char* LOADING_SCENE = "loadingscreen";
    static constexpr const char* CONFIGURE_SCENE = "configuremenu";
    static constexpr int TARGET_FRAME_RATE = 60;

    platform::Ref<platform::GameObject> exitDialog;
    // Filled by the cross-promotion; the back key closes it before it opens the exit dialog.
    platform::Ref<platform::GameObject> crosspromoDialog;
    platform::Ref<platform::GameObject> virtualJoystickDialog;
    platform::Ref<platform::GameObject> gdprDialog;

    // Once per process.
    static inline bool activatedPlayServices = false;
    // A view asked for while signed out, opened by the next successful sign-in.
    static inline bool askedToOpenBoard = false;
    static inline bool askedToOpenAchievementUI = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void SelectRotavo();
    void ShowLeaderboardUI() { Board(); }
    void ShowAchievementUI() { AchievementUI(); }
    void ShowConfigureScene();
    void ShowTwitter();
    void ShowFacebook();
    void ShowWeb();
    void OpenCrossPromoDialog();
    void CloseCrossPromoDialog();
    void OpenExitDialog();
    void CloseExitDialog();
    void Quit();

    static void Board();
    static void AchievementUI();
    static void ProcessAuthentication(bool success);

private:
    void SignIn();
    // The cross-promotion document from the service this build names.
    void StartPromotionLoading();
    void ShowFirstStartDialog();
    void Back();
};

}  // namespace rotavo
