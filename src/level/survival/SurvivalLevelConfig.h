#pragma once

#include "level/LevelConfig.h"
#include "services/gameservices/GooglePlayGamesConstants.h"

namespace rotavo {

// The survival arena: no stages, no continues. The run ends at the first crash and its score is
// the time survived, in milliseconds on the leaderboard; the best time is kept in the save file.
class SurvivalLevelConfig : public LevelConfig {
public:
    static constexpr const char* ASSET_PATH = "Oil Rig/";
    static constexpr const char* LEADERBOARD_ID = GooglePlayGamesConstants::leaderboard_survival;
    // Crashing after longer than these unlocks the survival achievements.
    static constexpr float STILL_ALIVE_SECONDS = 60.f;
    static constexpr float BAMF_SECONDS = 120.f;
    // The greeting, then the go, before the run starts.
    static constexpr float GREETING_SECONDS = 2.f;
    static constexpr float GO_SECONDS = 1.f;

    std::string GetAssetPath() const override { return ASSET_PATH; }
    float GetSpawnRotation(platform::Vector3 /*pos*/) override { return 0.f; }
    std::string GetLeaderboardId() const override { return LEADERBOARD_ID; }
    void StartUp() override;
    // The stopwatch in whole milliseconds.
    int GetScore() const override;
    bool ContinuePossibleWithCoins() override { return false; }
    bool ContinuePossibleWithVideo() override { return false; }
    // Keeps the achievements and the best time, then ends the run as any crash does.
    platform::Sequence Continue() override;

private:
    platform::Sequence CountDown();
};

}  // namespace rotavo
