/*
 * Carries the two sound toggles through to the mixer and leads to the credits or back to the main
 * menu. The toggles' operations read the state of their toggle and pass it on to SetMuted, which
 * writes the volume parameter. The static toggle methods need no instance, so the volumes can be
 * set without this screen.
 */
#include "frontend/mainmenu/ConfigureMenu.h"

#include "frontend/mainmenu/MainMenu.h"
#include "level/SceneTransition.h"
#include "level/SplashScreen.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "services/LanguageInitializer.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

namespace {

// Unmuting sets 0 decibels, which is full, unchanged level, not an earlier volume. Without a mixer
// the call does nothing.
void SetMuted(const char* parameter, bool muted) {
    if (AudioMixer* mixer = AudioMixer::Load(SplashScreen::MIXER))
        mixer->SetFloat(parameter, muted ? AudioMixer::SILENT_DECIBELS : 0.f);
}

}  // namespace

void ConfigureMenu::Reflect(Fields& fields) {
    fields.Field("backButton", backButton);
    fields.Field("musicToggle", musicToggle);
    fields.Field("sfxToggle", sfxToggle);
    fields.Operation("ShowMainMenu", [this] { ShowMainMenu(); });
    fields.Operation("ShowCredits", [this] { ShowCredits(); });
    // An operation brings no value along, so the state is read from the toggle; on means muted.
    fields.Operation("ToggleMusic", [this] {
        if (ui::Toggle* toggle = musicToggle.Get()) ToggleMusic(toggle->IsOn());
    });
    fields.Operation("ToggleSfx", [this] {
        if (ui::Toggle* toggle = sfxToggle.Get()) ToggleSfx(toggle->IsOn());
    });
}

void ConfigureMenu::Start() {
    LanguageInitializer::Init();
    // Apple TV starts with the focus on the back button; on other platforms null is passed, so
    // nothing is preselected.
    if (ui::EventSystem* events = ui::EventSystem::Current())
        events->SetSelectedGameObject(PlatformUtil::Current() == PlatformUtil::Platform::APPLE_TV
                                          ? backButton.Get()
                                          : nullptr);
}

void ConfigureMenu::Update() {
    if (Input::GetButtonDown("Cancel")) ShowMainMenu();
}

void ConfigureMenu::ShowMainMenu() {
    SceneTransition::GoTo(MainMenu::SCENE);
}

void ConfigureMenu::ShowCredits() {
    SceneTransition::GoTo(CREDITS_SCENE);
}

void ConfigureMenu::ToggleMusic(bool value) {
    SetMuted(SplashScreen::MUSIC_VOLUME, value);
}

void ConfigureMenu::ToggleSfx(bool value) {
    SetMuted(SplashScreen::SOUND_VOLUME, value);
}

}  // namespace rotavo
