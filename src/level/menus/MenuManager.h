#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

class LevelConfig;

// The level's menu canvas: shows one screen at a time (the stage-complete banner over the HUD),
// the one the level run controller asks for. The screens are the children of the object tagged
// "MenuCanvas", found by name.
class MenuManager : public platform::Component {
public:
    enum class MenuState { HUD, CONTINUE_MENU, FINISHED_MENU, PAUSE_MENU, TUTORIAL, COMPLETE_MENU };

    static constexpr const char* HUD_NAME = "Hud";
    static constexpr const char* CONTINUE_MENU_NAME = "ContinueMenu";
    static constexpr const char* FINISHED_MENU_NAME = "FinishedMenu";
    static constexpr const char* PAUSE_MENU_NAME = "PauseMenu";
    static constexpr const char* TUTORIAL_NAME = "Tutorial";
    static constexpr const char* TVOS_TUTORIAL_NAME = "TVOSTutorial";
    static constexpr const char* COMPLETE_MENU_NAME = "CompleteMenu";
    // Inside the screens.
    static constexpr const char* COIN_CONTINUE_PATH = "HorizontalButtons/CoinContinue";
    static constexpr const char* VIDEO_CONTINUE_PATH = "HorizontalButtons/VideoContinue";
    static constexpr const char* NEW_HIGH_SCORE_PATH = "Dialog/NewHighScore";
    static constexpr const char* FINISHED_PLAY_BUTTON_PATH = "Dialog/ButtonHolder/PlayButton";
    static constexpr const char* SCREENSHOT_PATH = "Dialog/RawImage/Screenshot";
    static constexpr const char* PAUSE_PLAY_BUTTON_PATH = "Dialog/HorizontalButtons/PlayButton";

    MenuState state = MenuState::HUD;
    platform::Ref<LevelConfig> levelConfig;
    // The screen roots; empty without a menu canvas.
    platform::Ref<platform::GameObject> hud;
    platform::Ref<platform::GameObject> continueMenu;
    platform::Ref<platform::GameObject> finishedMenu;
    platform::Ref<platform::GameObject> pauseMenu;
    platform::Ref<platform::GameObject> tutorial;
    platform::Ref<platform::GameObject> tvosTutorial;
    platform::Ref<platform::GameObject> completeMenu;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    void ShowHud();
    void ShowContinueMenu();
    // The new-high-score badge shows when `isHighScore`; the controller's flag is cleared, so
    // the badge shows once.
    void ShowFinishedMenu(bool isHighScore);
    void ShowPauseMenu();
    // The help overlay; freezes time.
    void ShowTutorial();
    // The stage-complete banner over the HUD.
    void ShowCompleteMenu();

private:
    struct Screens {
        bool hud = false;
        bool continueMenu = false;
        bool finishedMenu = false;
        bool pauseMenu = false;
        bool tutorial = false;
        bool completeMenu = false;
    };
    void Show(MenuState shown, Screens screens);
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::MenuManager::MenuState, "HUD", "CONTINUE_MENU", "FINISHED_MENU",
                  "PAUSE_MENU", "TUTORIAL", "COMPLETE_MENU");
