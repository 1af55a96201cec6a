/*
 * Fills the component registry with a flat list of entries, each tying a C++ class to the text
 * name it is known by. The classes come from the level code, its menu, desert, survival and
 * tutorial parts, and from the progress, ads and share code. Nothing is discovered automatically:
 * a further component needs its header included above and its own Register line in the function.
 */
#include "level/LevelComponents.h"

#include "level/Blocker.h"
#include "level/BlockerRandomFlipX.h"
#include "level/Coin.h"
#include "level/CoinTextUpdater.h"
#include "level/ConstantSpawner.h"
#include "level/HardRoute.h"
#include "level/LootCrate.h"
#include "level/MultiSpawner.h"
#include "level/MusicPlayer.h"
#include "level/OilRigLevelConfig.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/RandomizeYPosition.h"
#include "level/SceneTransition.h"
#include "level/Spawner.h"
#include "level/SpawnerSelection.h"
#include "level/SplashScreen.h"
#include "level/TrackingRadar.h"
#include "level/WeightedRandomSpawner.h"
#include "level/desert/BezierCurve.h"
#include "level/desert/BezierMesh.h"
#include "level/desert/DesertLand.h"
#include "level/desert/DesertLevelConfig.h"
#include "level/menus/CompleteMenu.h"
#include "level/menus/ContinueMenu.h"
#include "level/menus/ContinueTimerBar.h"
#include "level/menus/ContinueWithAdButton.h"
#include "level/menus/FinishedMenu.h"
#include "level/menus/GiftButton.h"
#include "level/menus/HudMenu.h"
#include "level/menus/MenuManager.h"
#include "level/menus/PauseMenu.h"
#include "level/menus/StopwatchTimer.h"
#include "level/menus/Tutorial.h"
#include "level/survival/SurvivalLevelConfig.h"
#include "level/survival/SurvivalSpawner.h"
#include "level/tutorial/TutorialHelper.h"
#include "level/tutorial/TutorialScene.h"
#include "level/tutorial/TutorialTrigger.h"
#include "platform/engine/ComponentRegistry.h"
#include "progress/RotavoModel.h"
#include "services/ads/RemovedAllAdsManager.h"
#include "services/share/ShareButton.h"
#include "services/share/ShareUtil.h"

namespace rotavo {

using platform::ComponentRegistry;

// A name can be resolved only after its Register call has run, so call this before loading content
// that uses one of these names.
void RegisterLevelComponents() {
    // In this list every string is spelled like its class, but the compiler does not tie the two
    // together. Renaming a class leaves content working as long as the string stays; changing the
    // string breaks content that still uses the old one.
    ComponentRegistry::Register<OilRigLevelConfig>("OilRigLevelConfig");
    ComponentRegistry::Register<SurvivalLevelConfig>("SurvivalLevelConfig");
    ComponentRegistry::Register<SurvivalSpawner>("SurvivalSpawner");
    ComponentRegistry::Register<PlayerSpawn>("PlayerSpawn");
    ComponentRegistry::Register<Blocker>("Blocker");
    ComponentRegistry::Register<BlockerRandomFlipX>("BlockerRandomFlipX");
    ComponentRegistry::Register<SpawnerSelection>("SpawnerSelection");
    ComponentRegistry::Register<WeightedRandomSpawner>("WeightedRandomSpawner");
    ComponentRegistry::Register<MultiSpawner>("MultiSpawner");
    ComponentRegistry::Register<Spawner>("Spawner");
    ComponentRegistry::Register<SceneTransition>("SceneTransition");
    ComponentRegistry::Register<MusicPlayer>("MusicPlayer");
    ComponentRegistry::Register<SplashScreen>("SplashScreen");
    // LevelConfig finds these by type when a run is continued and resets each one.
    ComponentRegistry::Register<Platform>("Platform");
    ComponentRegistry::Register<RandomizeYPosition>("RandomizeYPosition");
    ComponentRegistry::Register<RotavoModel>("RotavoModel");
    ComponentRegistry::Register<RemovedAllAdsManager>("RemovedAllAdsManager");
    ComponentRegistry::Register<TrackingRadar>("TrackingRadar");
    ComponentRegistry::Register<ShareUtil>("ShareUtil");
    ComponentRegistry::Register<ShareButton>("ShareButton");
    // LevelConfig::Start looks for this component in the scene and logs a warning if there is
    // none, as the level then shows no menus.
    ComponentRegistry::Register<MenuManager>("MenuManager");
    ComponentRegistry::Register<HudMenu>("HudMenu");
    ComponentRegistry::Register<PauseMenu>("PauseMenu");
    ComponentRegistry::Register<ContinueMenu>("ContinueMenu");
    ComponentRegistry::Register<ContinueTimerBar>("ContinueTimerBar");
    ComponentRegistry::Register<ContinueWithAdButton>("ContinueWithAdButton");
    ComponentRegistry::Register<FinishedMenu>("FinishedMenu");
    ComponentRegistry::Register<GiftButton>("GiftButton");
    ComponentRegistry::Register<CompleteMenu>("CompleteMenu");
    ComponentRegistry::Register<StopwatchTimer>("StopwatchTimer");
    ComponentRegistry::Register<Tutorial>("Tutorial");
    // Its presence in a scene changes how LevelConfig behaves: the last rescue then finishes the
    // tutorial and not a stage, and the back key no longer pauses a running level.
    ComponentRegistry::Register<TutorialScene>("TutorialScene");
    ComponentRegistry::Register<TutorialTrigger>("TutorialTrigger");
    ComponentRegistry::Register<TutorialHelper>("TutorialHelper");
    ComponentRegistry::Register<ConstantSpawner>("ConstantSpawner");
    ComponentRegistry::Register<Coin>("Coin");
    // Refreshed by LevelConfig after a continue, when coins may have been spent.
    ComponentRegistry::Register<CoinTextUpdater>("CoinTextUpdater");
    ComponentRegistry::Register<LootCrate>("LootCrate");
    ComponentRegistry::Register<HardRoute>("HardRoute");
    ComponentRegistry::Register<DesertLevelConfig>("DesertLevelConfig");
    ComponentRegistry::Register<DesertLand>("DesertLand");
    ComponentRegistry::Register<BezierCurve>("BezierCurve");
    ComponentRegistry::Register<BezierMesh>("BezierMesh");
}

}  // namespace rotavo
