/*
 * Turns the two answers of the consent dialog into a stored flag and a return to the main menu, or
 * into the end of the game.
 */
#include "frontend/mainmenu/GDPRDialog.h"

#include "frontend/mainmenu/MainMenu.h"
#include "level/SceneTransition.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {

void GDPRDialog::Reflect(platform::Fields& fields) {
    fields.Operation("OnClickYes", [this] { OnClickYes(); });
    fields.Operation("OnClickNo", [this] { OnClickNo(); });
}

void GDPRDialog::OnClickYes() {
    GlobalPlayerState::Instance().isGDPRConsentGiven = true;
    // Saved before the scene change, so the menu starts with the answer already stored.
    GlobalPlayerState::Save();
    gameObject().SetActive(false);
    SceneTransition::GoTo(MainMenu::SCENE);
}

void GDPRDialog::OnClickNo() {
    // Nothing is stored here, so the consent flag stays as it was.
    if (platform::Engine* engine = platform::Engine::Current()) engine->Quit();
}

}  // namespace rotavo
