#include "level/LevelComponents.h"

#include "level/Blocker.h"
#include "level/BlockerRandomFlipX.h"
#include "level/Coin.h"
#include "level/CoinTextUpdater.h"
#include "level/ConstantSpawner.h"
#include "level/HardRoute.h"
#include "level/LootCrate.h"
#include "level/MultiSpawner.h"
#include "level/OilRigLevelConfig.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/RandomizeYPosition.h"
#include "level/Spawner.h"
#include "level/SpawnerSelection.h"
#include "level/WeightedRandomSpawner.h"
#include "platform/engine/ComponentRegistry.h"
#include "progress/RotavoModel.h"
#include "services/ads/RemovedAllAdsManager.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterLevelComponents() {
    ComponentRegistry::Register<OilRigLevelConfig>("OilRigLevelConfig");
    ComponentRegistry::Register<PlayerSpawn>("PlayerSpawn");
    ComponentRegistry::Register<Blocker>("Blocker");
    ComponentRegistry::Register<BlockerRandomFlipX>("BlockerRandomFlipX");
    ComponentRegistry::Register<SpawnerSelection>("SpawnerSelection");
    ComponentRegistry::Register<WeightedRandomSpawner>("WeightedRandomSpawner");
    ComponentRegistry::Register<MultiSpawner>("MultiSpawner");
    ComponentRegistry::Register<Spawner>("Spawner");
    ComponentRegistry::Register<Platform>("Platform");
    ComponentRegistry::Register<RandomizeYPosition>("RandomizeYPosition");
    ComponentRegistry::Register<RotavoModel>("RotavoModel");
    ComponentRegistry::Register<RemovedAllAdsManager>("RemovedAllAdsManager");
    ComponentRegistry::Register<ConstantSpawner>("ConstantSpawner");
    ComponentRegistry::Register<Coin>("Coin");
    ComponentRegistry::Register<CoinTextUpdater>("CoinTextUpdater");
    ComponentRegistry::Register<LootCrate>("LootCrate");
    ComponentRegistry::Register<HardRoute>("HardRoute");
}

}  // namespace rotavo
