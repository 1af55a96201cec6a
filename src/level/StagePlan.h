#pragma once

#include <vector>

#include "level/ModuleList.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

class PlayerSpawn;

// What a stage of modules is built from, and where building it put the start. The level run
// controller is one, filled from its scene's data; a test fills one by hand. The spawn hooks map
// a position on the flat strip onto the level's ground; as they stand here, every module stands
// level on a flat strip.
class StagePlan {
public:
    static constexpr int DEFAULT_INCREASE_RESCUEES_LEVEL = 15;
    static constexpr float DEFAULT_MIN_DIFFICULTY_RATIO = 10.f;
    static constexpr float DEFAULT_MAX_DIFFICULTY_RATIO = 3.f;

    virtual ~StagePlan() = default;

    platform::TemplateRef chopper;  // the spawn point; carries a PlayerSpawn
    platform::TemplateRef raft;
    // Obstacle and rescue platform templates, one list per difficulty.
    std::vector<ModuleList> blockerModules;
    std::vector<ModuleList> rescueeModules;
    // The obstacle templates placed so far.
    std::vector<const platform::Template*> spawnedObstacles;
    float defaultModuleWidth = 10.f;
    platform::TemplateRef levelBoundary;                   // placed at both ends of the strip
    std::vector<platform::TemplateRef> overrideObstacles;  // development builds only
    int overrideIndex = 0;
    int maxRescuees = 2;
    int increaseRescueesLevel = DEFAULT_INCREASE_RESCUEES_LEVEL;
    int minLengthBase = 1;
    int minLength = 5;
    int maxLengthBase = 2;
    int maxLength = 5;
    float maxWideness = 4.f;
    float minWideness = 1.f;
    float minObstacleDifficultyRatio = DEFAULT_MIN_DIFFICULTY_RATIO;
    float maxObstacleDifficultyRatio = DEFAULT_MAX_DIFFICULTY_RATIO;

    // Where the start went.
    platform::Vector3 playerPosition;
    platform::Vector3 raftPosition;
    platform::Ref<PlayerSpawn> playerSpawn;

    virtual platform::Vector3 GetSpawnPosition(platform::Vector3 pos) { return pos; }
    virtual platform::Vector3 GetPlayerSpawnOffset() { return {}; }
    // Rotation in degrees of whatever stands at `pos`.
    virtual float GetSpawnRotation(platform::Vector3 /*pos*/) { return 0.f; }
};

}  // namespace rotavo
