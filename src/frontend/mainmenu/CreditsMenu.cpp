/*
 * Sets up the language and the first focus of the credits screen, then waits for the button or the
 * back key to return to the settings.
 */
#include "frontend/mainmenu/CreditsMenu.h"

#include "frontend/mainmenu/ConfigureMenu.h"
#include "level/SceneTransition.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "services/LanguageInitializer.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

void CreditsMenu::Reflect(Fields& fields) {
    fields.Field("backButton", backButton);
    // Bindings must use the operation's name in exactly this spelling.
    fields.Operation("BackToGonfigureMenu", [this] { BackToGonfigureMenu(); });
}

void CreditsMenu::Start() {
    LanguageInitializer::Init();
    ui::EventSystem* events = ui::EventSystem::Current();
    // Only controller platforms get a preselected button; elsewhere the focus is left as it is.
    if (events && PlatformUtil::IsControllerPlatform())
        events->SetSelectedGameObject(backButton.Get());
}

void CreditsMenu::Update() {
    if (Input::GetButtonDown("Cancel")) BackToGonfigureMenu();
}

void CreditsMenu::BackToGonfigureMenu() {
    SceneTransition::GoTo(ConfigureMenu::SCENE);
}

}  // namespace rotavo
