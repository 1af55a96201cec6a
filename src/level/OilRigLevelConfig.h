#pragma once

#include "level/LevelConfig.h"
#include "services/gameservices/GooglePlayGamesConstants.h"

namespace rotavo {

// The oil rig over the sea: a flat strip, every module standing level.
class OilRigLevelConfig : public LevelConfig {
public:
    static constexpr const char* ASSET_PATH = "Oil Rig/";
    static constexpr const char* LEADERBOARD_ID = GooglePlayGamesConstants::leaderboard_highscore;

    std::string GetAssetPath() const override { return ASSET_PATH; }
    float GetSpawnRotation(platform::Vector3 /*pos*/) override { return 0.f; }
    std::string GetLeaderboardId() const override { return LEADERBOARD_ID; }
};

}  // namespace rotavo
