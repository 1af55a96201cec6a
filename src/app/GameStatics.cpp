/*
 * Puts process-wide game state back to its starting values, so that a new run in the same process
 * does not see what an earlier one left. Pointers to scene objects are cleared, not deleted.
 */
#include "app/GameStatics.h"

#include "frontend/DisableByDateRange.h"
#include "frontend/hangar/OfferCoinsDialog.h"
#include "frontend/hangar/SelectRotavo.h"
#include "frontend/mainmenu/MainMenu.h"
#include "frontend/mainmenu/WebLinks.h"
#include "level/LevelConfig.h"
#include "level/MusicPlayer.h"
#include "missions/MissionManager.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Timers.h"
#include "services/achievements/AchievementUtil.h"
#include "services/ads/AdManager.h"
#include "services/gameservices/GameServices.h"
#include "services/promotion/PromotionManager.h"

namespace rotavo {

void ResetGameStatics() {
    LevelConfig::instance = nullptr;
    LevelConfig::levelNumber = 1;
    LevelConfig::levelData.clear();
    LevelConfig::isHighScore = false;
    MusicPlayer::instance = nullptr;
    MissionManager::Instance = nullptr;
    GlobalPlayerState::Reload();
    // The clock is replaced before the timers reload, so a reload that asks the time cannot get it
    // from the previous run's clock.
    Timers::SetClock({});
    Timers::Reload();
    AdManager::interstitialCounter = 0;
    PromotionManager::instance = nullptr;
    AchievementUtil::ClearTriggered();
    DisableByDateRange::SetCalendar({});
    MainMenu::activatedPlayServices = false;
    MainMenu::askedToOpenBoard = false;
    MainMenu::askedToOpenAchievementUI = false;
    GameServices::Reset();
    WebLinks::Reload();
    SelectRotavo::loadedLevel = "testscene";
    OfferCoinsDialog::buttonsToBeDisabled.clear();
    // Dropping the callback along with the buttons keeps a later dialog from calling into a scene
    // that is gone.
    OfferCoinsDialog::callback = nullptr;
}

}  // namespace rotavo
