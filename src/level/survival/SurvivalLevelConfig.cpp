#include "level/survival/SurvivalLevelConfig.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "level/PlayerSpawn.h"
#include "platform/engine/SceneManager.h"
#include "platform/localization/Localization.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "services/achievements/AchievementUtil.h"
#include "services/analytics/Analytics.h"

namespace rotavo {

using namespace platform;

void SurvivalLevelConfig::StartUp() {
    // The arena is fixed: its spawn point stands in the scene.
    playerSpawn = SceneManager::FindObjectOfType<PlayerSpawn>();
    levelState = LevelState::STARTING_UP;
    SendMissionEvent(MissionEventType::START_LEVEL);
    ShowHelpText(Localization::Get("ui.hud.staySafe"), GREETING_SECONDS);
    StartSequence(CountDown());
    nlohmann::json data{{"rotavo", GlobalPlayerState::Instance().SelectedRotavo().Name()}};
    Analytics::CustomEvent("startSurvival", data);
}

Sequence SurvivalLevelConfig::CountDown() {
    co_await WaitForSeconds{GREETING_SECONDS};
    // A helicopter lost before the start has ended the run already.
    if (levelState != LevelState::STARTING_UP) co_return;
    ShowHelpText(Localization::Get("ui.hud.survive"), GO_SECONDS);
    Run();
}

int SurvivalLevelConfig::GetScore() const {
    // Halves to even, in double so a float's last bit does not move the millisecond.
    return static_cast<int>(std::nearbyint(static_cast<double>(stopwatchTimer) * 1000.0));
}

Sequence SurvivalLevelConfig::Continue() {
    Sequence crash = LevelConfig::Continue();
    if (stopwatchTimer > STILL_ALIVE_SECONDS)
        AchievementUtil::TriggerAchievement(AchievementEnum::STILL_ALIVE);
    if (stopwatchTimer > BAMF_SECONDS) AchievementUtil::TriggerAchievement(AchievementEnum::BAMF);
    GlobalPlayerState& progress = GlobalPlayerState::Instance();
    if (stopwatchTimer > progress.BestTime) {
        isHighScore = true;
        progress.BestTime = stopwatchTimer;
        GlobalPlayerState::Save();
    }
    return crash;
}

}  // namespace rotavo
