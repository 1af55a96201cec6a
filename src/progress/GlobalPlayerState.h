#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "level/LevelConfig.h"

namespace rotavo {

class Rotavo;

// The one record of the player's progress: coins, models, best results and one-time flags.
// Every subsystem reads and changes progress through Instance(); none keeps a copy.
class GlobalPlayerState {
public:
    static GlobalPlayerState& Instance();
    // Marks the state as saved at this instant. The state is kept in memory for now; writing it
    // to the save file joins here.
    static void Save();
    // A fresh state in place of the live one.
    static void ResetProgress();

    // Local clock at the last save, in ticks of 100 ns since 0001-01-01.
    std::int64_t timestamp = 0;
    int coins = 0;
    // Longest survival time, in seconds.
    float BestTime = 0.f;
    // Best oil-rig stage of older saves; folded into the oil-rig best by GetHighScore.
    int highScore = 0;
    // When set, ad pacing neither counts nor shows interstitials.
    bool InterstitialAdsDisabled = false;

    // The model that is flown: the first owned model until one is chosen.
    Rotavo& SelectedRotavo();
    const std::vector<std::shared_ptr<Rotavo>>& Rotavos();

    bool HasPassedTutorial() const { return hasPassedTutorial; }
    void OnFinishTutorial() { hasPassedTutorial = true; }

    // Coins for a saved person; returns the coins added.
    int SavePerson(int addCoins);
    // Deducts without checking the balance: callers compare `coins` with the price first.
    void SpendCoins(int amount);

    // Best stage of the level; reading adds a 0 entry for a level not played yet.
    int GetHighScore(LevelConfig::Level level);
    // True, storing `score`, when it beats the level's best.
    bool OnFinishLevel(LevelConfig::Level level, int score);
    std::map<LevelConfig::Level, int>& GetScores() { return scores; }

private:
    std::shared_ptr<Rotavo> selectedRotavo;
    std::vector<std::shared_ptr<Rotavo>> rotavos;
    std::map<LevelConfig::Level, int> scores;
    bool hasPassedTutorial = false;
};

}  // namespace rotavo
