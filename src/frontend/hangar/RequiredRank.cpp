/*
 * Colours its own text by comparing the player's rank with the one the displayed model needs.
 */
#include "frontend/hangar/RequiredRank.h"

#include "frontend/hangar/SelectRotavo.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"

namespace rotavo {

using namespace platform;

void RequiredRank::Start() {
    selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
    text = GetComponent<ui::Text>();
}

void RequiredRank::Update() {
    ui::Text* shown = text.Get();
    const SelectRotavo* screen = selectRotavo.Get();
    // The check repeats in Update because browsing changes the model; with no model, the text
    // keeps its last colour.
    if (!shown || !screen || !screen->DisplayedRotavo) return;
    bool below =
        GlobalPlayerState::Instance().GetCurrentRank() < screen->DisplayedRotavo->MinRank();
    shown->color = below ? Color{1.f, 0.f, 0.f, 1.f} : Color::White();
}

}  // namespace rotavo
