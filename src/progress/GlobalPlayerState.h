#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/Level.h"
#include "level/LootCrate.h"
#include "services/PlatformUtil.h"

namespace rotavo {

class Human;
class Mission;
class Rotavo;

// The one record of the player's progress: coins, rank points, owned models, best results,
// missions and one-time flags. Every subsystem reads and changes progress through Instance();
// none keeps a copy. The fields below are the save file's members, in the file's order; an
// unset optional is a null member (a missing list differs from an empty one).
class GlobalPlayerState {
public:
    static constexpr const char* SAVE_FILE_NAME = "rotavo_alpha.sav";
    static constexpr float MAX_POWER = 5.f;
    static constexpr float MAX_ARMOR = 5.f;
    static constexpr float MAX_LADDER = 5.f;
    static constexpr int BASE_DESERT_COST = 200;
    static constexpr int DISCOUNTED_DESERT_COST = 50;
    static constexpr std::int64_t AWESOMENESS_PERSON = 1;
    static constexpr std::int64_t AWESOMENESS_VIP = 2;
    static constexpr std::int64_t AWESOMENESS_ROUTE = 1;

    using LevelList = std::vector<Level>;
    using ScoreTable = std::map<Level, int>;
    using RotavoList = std::vector<std::shared_ptr<Rotavo>>;
    using MissionList = std::vector<std::shared_ptr<Mission>>;

    // The models on offer, one record of each class, in the order the selection screen shows
    // them. A new player's list holds the catalogue's own starter record.
    static const std::array<std::shared_ptr<Rotavo>, 15> ALL_ROTAVOS;

    bool isFirstTimeGameServicesAuthentication = true;
    bool isVirtualJoystickDialogShown = false;
    bool isGDPRConsentGiven = false;
    // Local clock at the last save, in ticks of 100 ns since 0001-01-01.
    std::int64_t timestamp = 0;
    int coins = 0;
    // Rank points; the rank is derived from them.
    std::int64_t awesomeness = 0;
    // Normally the same object as one element of `rotavos`.
    std::shared_ptr<Rotavo> selectedRotavo;
    // Longest survival time, in seconds.
    float BestTime = 0.f;
    // Best oil-rig stage of older saves; folded into the oil-rig best by GetHighScore.
    int highScore = 0;
    std::optional<LevelList> unlockedLevels;
    int desertCost = 0;
    std::optional<ScoreTable> scores;
    std::optional<RotavoList> rotavos;
    bool IsTutorialShown = false;
    // Mute flag of older saves, migrated once into the volume settings.
    bool IsSoundMuted = false;
    bool IsMusicMuted = false;
    std::optional<MissionList> missions;
    // Class name of the mission completed last; empty for none.
    std::string LastMissionType;
    bool HasPassedTutorial = false;
    // When set, ad pacing neither counts nor shows interstitials.
    bool InterstitialAdsDisabled = false;

    // The live state, loaded from the save file on first use.
    static GlobalPlayerState& Instance();
    // True once Instance() has loaded the live state (nothing to save before that).
    static bool IsLoaded();
    // The stored state, or a new one when there is none; upgrade levels are clamped to 0..5.
    static std::unique_ptr<GlobalPlayerState> Load();
    // Stamps the live state with the local time and writes it whole.
    static void Save();
    // Deletes the save file and loads a fresh state in place of the live one.
    static void ResetProgress();
    // Forgets the live state and what was changed on the catalogue's records; the next use
    // loads the save file again.
    static void Reload();
    static std::filesystem::path GetSaveFilePath();

    // The model that is flown: the first owned model until one is chosen.
    Rotavo& SelectedRotavo();
    // The owned models; a new player owns the catalogue's default models.
    RotavoList& Rotavos();
    static RotavoList InitDefaultRotavos();
    // The first default model of the catalogue.
    static std::shared_ptr<Rotavo> GetDefaultRotavo();
    // Brings every owned model's upgrade levels into 0..5 (a stored state may carry others).
    void ClampUpgradeLevels();
    // Sets the owned models' EMP flags from Constants::empVulnerability and saves when one
    // changed; true then. Desktop and Apple TV builds keep the stored flags.
    static bool ReapplyEmpVulnerability(PlatformUtil::Platform platform = PlatformUtil::Current());
    MissionList& Missions();
    LevelList& GetUnlockedLevels();
    ScoreTable& GetScores();
    void OnFinishTutorial() { HasPassedTutorial = true; }

    // Coins: each returns the coins actually added. The rate doubles rewards while the selected
    // model is a coin doubler or the doubler timer runs; the two never make 4.
    int AddCoins(int addCoins);
    static int CoinRate();
    // A person saved on stage `addCoins`.
    int SavePerson(int addCoins);
    int OnMissionComplete(const Mission& mission);
    // Also earns a rank point.
    int TraverseHardRoute();
    int CollectLootCrate(LootCrate::LootType type);
    void GiveCoins(int amount);
    // Deducts without checking the balance: callers compare `coins` with the price first.
    void SpendCoins(int amount);

    // Rank points for a saved person, more for a VIP; returns the points added.
    std::int64_t AwardAwesomeness(const Human& savedPerson);
    // Rank r begins at r squared points.
    int GetCurrentRank() const;
    std::int64_t GetRankMaxAwesomeness() const;
    static std::int64_t GetRankMaxAwesomeness(int rank);
    // How far the points are from this rank's start to the next's, 0..1.
    float GetRankProgress() const;

    // Best stage of the level; reading adds a 0 entry for a level not played yet.
    int GetHighScore(Level level);
    int GetHighScore() const { return highScore; }
    // True, storing `score`, when it beats the level's best.
    bool OnFinishLevel(Level level, int score);
    // The stored price, or the base price while none is stored.
    int DesertCost() const;
    void SetDesertCost(int value) { desertCost = value; }

private:
    int AddCoins(int addCoins, bool useCoinRate);
};

}  // namespace rotavo
