#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform::ui {
class Toggle;
}

// The settings screen: music and sound on or off (the toggles keep the choice, this puts it into
// the mixer at once), the credits, and back to the main menu (also the back key).
class ConfigureMenu : public platform::Component {
public:
    static constexpr const char* SCENE = "configuremenu";
    static constexpr const char* CREDITS_SCENE = "creditsmenu";

    platform::Ref<platform::GameObject> backButton;
    // Their value-change bindings call ToggleMusic and ToggleSfx, which read them.
    platform::Ref<platform::ui::Toggle> musicToggle;
    platform::Ref<platform::ui::Toggle> sfxToggle;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void ShowMainMenu();
    void ShowCredits();
    // true mutes.
    static void ToggleMusic(bool value);
    static void ToggleSfx(bool value);
};

}  // namespace rotavo
