/*
 * Gives testers two operations that content can call by name. Each changes the shared player state
 * first and only then looks up the widget that shows it, which may be absent from the scene.
 */
#include "frontend/DebugButtons.h"

#include "frontend/hangar/SelectRotavo.h"
#include "level/CoinTextUpdater.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "progress/GlobalPlayerState.h"
#include "progress/StatsUtil.h"

namespace rotavo {

using namespace platform;

void DebugButtons::Reflect(Fields& fields) {
    fields.Operation("ResetProgress", [this] { ResetProgress(); });
    fields.Operation("Coins", [this] { Coins(); });
}

void DebugButtons::Awake() {
    if (!Logger::IsDevelopmentBuild()) gameObject().SetActive(false);
}

void DebugButtons::ResetProgress() {
    GlobalPlayerState::ResetProgress();
    if (auto* hangar = SceneManager::FindObjectOfType<SelectRotavo>()) hangar->OnResetProgress();
}

void DebugButtons::Coins() {
    GlobalPlayerState::Instance().coins += DEBUG_COINS;
    StatsUtil::AddInt(StatsUtil::Stat::COINS, DEBUG_COINS);
    // Inactive displays are searched as well, so a hidden coin counter is already right when it is
    // shown again.
    if (CoinTextUpdater* display =
            SceneManager::FindObjectOfType<CoinTextUpdater>(Inactive::Include))
        display->UpdateCoinText();
}

}  // namespace rotavo
