#pragma once

#include "level/LevelConfig.h"
#include "services/gameservices/GooglePlayGamesConstants.h"

namespace rotavo {

class DesertLand;

// The desert over hilly ground: every obstacle and the raft stand on the ground and lean with its
// slope; platforms stand upright on it; the spawn point hovers above it.
class DesertLevelConfig : public LevelConfig {
public:
    static constexpr const char* ASSET_PATH = "Desert/";
    static constexpr const char* LEADERBOARD_ID =
        GooglePlayGamesConstants::leaderboard_highscore_desert;
    static constexpr platform::Vector3 PLAYER_SPAWN_OFFSET{0.f, 3.5f, 0.f};

    std::string GetAssetPath() const override { return ASSET_PATH; }
    void OnStart() override;
    // Lifted from the land's own height onto the ground under `pos`.
    platform::Vector3 GetSpawnPosition(platform::Vector3 pos) override;
    platform::Vector3 GetPlayerSpawnOffset() override { return PLAYER_SPAWN_OFFSET; }
    float GetSpawnRotation(platform::Vector3 pos) override;
    std::string GetLeaderboardId() const override { return LEADERBOARD_ID; }

private:
    platform::Ref<DesertLand> land;
};

}  // namespace rotavo
