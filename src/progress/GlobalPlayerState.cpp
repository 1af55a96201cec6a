/*
 * Owns the live progress record, loads and saves it, and applies the rules for coins, ranks and
 * best results. Instance() loads the state on first use; changes then stay in memory until Save()
 * writes the whole record. Lists missing from the save are filled in by their accessors when first
 * asked for. Rewards pass through the private AddCoins(), which keeps the balance, the statistics
 * and the achievement in step. A new player's models are the catalogue's own records, so dropping
 * the state also means restoring ALL_ROTAVOS.
 */
#include "progress/GlobalPlayerState.h"

#include <algorithm>
#include <cmath>

#include "missions/Mission.h"
#include "platform/engine/Logger.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"
#include "progress/Constants.h"
#include "progress/Rotavo.h"
#include "progress/StatsUtil.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "progress/rotavos/BalloonRotavo.h"
#include "progress/rotavos/BasicRotavo.h"
#include "progress/rotavos/CargoDesertRotavo.h"
#include "progress/rotavos/CargoRotavo.h"
#include "progress/rotavos/FullUfoRotavo.h"
#include "progress/rotavos/GoldenBoyRotavo.h"
#include "progress/rotavos/ImaginaryRotavo.h"
#include "progress/rotavos/MilitaryRotavo.h"
#include "progress/rotavos/OriginalRotavo.h"
#include "progress/rotavos/RedCamoMilitaryRotavo.h"
#include "progress/rotavos/RudimentaryRotavo.h"
#include "progress/rotavos/SantaSledRotavo.h"
#include "progress/rotavos/StarterRotavo.h"
#include "progress/rotavos/UfoRotavo.h"
#include "progress/rotavos/VacuumRotavo.h"
#include "progress/save/SaveFile.h"
#include "rescue/Human.h"
#include "services/achievements/AchievementUtil.h"
#include "services/logging/Log.h"

namespace rotavo {

using platform::FileSystem;
using platform::GuardedFile;

// The array is const but its records are not. Its size must match the entries: a larger size would
// leave null pointers at the end, which the loops over the catalogue dereference unchecked.
const std::array<std::shared_ptr<Rotavo>, 15> GlobalPlayerState::ALL_ROTAVOS{
    std::make_shared<StarterRotavo>(),   std::make_shared<BasicRotavo>(),
    std::make_shared<ImaginaryRotavo>(), std::make_shared<OriginalRotavo>(),
    std::make_shared<CargoRotavo>(),     std::make_shared<CargoDesertRotavo>(),
    std::make_shared<MilitaryRotavo>(),  std::make_shared<RedCamoMilitaryRotavo>(),
    std::make_shared<UfoRotavo>(),       std::make_shared<RudimentaryRotavo>(),
    std::make_shared<BalloonRotavo>(),   std::make_shared<GoldenBoyRotavo>(),
    std::make_shared<SantaSledRotavo>(), std::make_shared<FullUfoRotavo>(),
    std::make_shared<VacuumRotavo>(),
};

namespace {

// Lifetime thresholds of the two coin and rescue achievements.
constexpr int WARMED_UP_SAVES = 5;
constexpr int DOUGH_COINS = 1000;
// A stored point count beyond any play still gives a rank that fits an int.
constexpr float HIGHEST_RANK = 1e9f;

// A function-local static is constructed on first call, so it is ready whenever another function
// asks for it. Null means not loaded.
std::unique_ptr<GlobalPlayerState>& Live() {
    static std::unique_ptr<GlobalPlayerState> instance;
    return instance;
}

// The limits are float constants, hence the conversions: with a maximum of 5, level 9 becomes 5
// and level -2 becomes 0.
int ClampLevel(int level, float max) {
    return static_cast<int>(std::clamp(static_cast<float>(level), 0.f, max));
}

}  // namespace

// The player state and its file.

GlobalPlayerState& GlobalPlayerState::Instance() {
    if (!Live()) Live() = Load();
    return *Live();
}

bool GlobalPlayerState::IsLoaded() {
    return Live() != nullptr;
}

std::unique_ptr<GlobalPlayerState> GlobalPlayerState::Load() {
    std::filesystem::path file = GetSaveFilePath();
    Log::Debug(FileSystem::Exists(file) ? "GPS> Loading save file normally"
                                        : "GPS> No current save file found");
    // The file's own fallbacks (its backup, then a new state) are the save file's business.
    std::unique_ptr<GlobalPlayerState> state = SaveFile::Load(file);
    state->ClampUpgradeLevels();
    return state;
}

void GlobalPlayerState::Save() {
    // Loads the state first if nothing has used it yet, so a save never writes an empty holder.
    GlobalPlayerState& state = Instance();
    state.timestamp = Timers::NowTicks();
    SaveFile::Save(state, GetSaveFilePath());
}

void GlobalPlayerState::ResetProgress() {
    // The backup goes too, or the next load would bring the old progress back.
    std::string error;
    if (!GuardedFile::Remove(GetSaveFilePath(), error))
        platform::Logger::Warning("Progress reset: " + error);
    // Must come before Load(): a new state may take the starter from the catalogue, which has to
    // be back to its original values by then.
    Reload();
    Live() = Load();
}

void GlobalPlayerState::Reload() {
    // A new player's list shares the starter with the catalogue, so upgrades bought before would
    // live on in the catalogue's record.
    for (const std::shared_ptr<Rotavo>& entry : ALL_ROTAVOS)
        *entry = *Rotavo::Create(entry->ClassName());
    // Destroys the state, unsaved changes included. References obtained from Instance() or its
    // accessors dangle after this and must be fetched again.
    Live().reset();
}

std::filesystem::path GlobalPlayerState::GetSaveFilePath() {
    return platform::DataFolder::Resolve(SAVE_FILE_NAME);
}

void GlobalPlayerState::ClampUpgradeLevels() {
    // An unset list stays unset here; Rotavos() fills it with the defaults later.
    if (!rotavos) return;
    for (const std::shared_ptr<Rotavo>& rotavo : *rotavos) {
        if (!rotavo) continue;
        rotavo->Armor = ClampLevel(rotavo->Armor, MAX_ARMOR);
        rotavo->Power = ClampLevel(rotavo->Power, MAX_POWER);
        rotavo->Ladder = ClampLevel(rotavo->Ladder, MAX_LADDER);
    }
}

// Owned models.

GlobalPlayerState::RotavoList& GlobalPlayerState::Rotavos() {
    // Only an unset list gets the defaults; a stored empty one stays empty.
    if (!rotavos) rotavos = InitDefaultRotavos();
    return *rotavos;
}

GlobalPlayerState::RotavoList GlobalPlayerState::InitDefaultRotavos() {
    RotavoList defaults;
    // Copies the pointers, not the records, so an upgrade to a default model changes the
    // catalogue's entry too.
    std::copy_if(ALL_ROTAVOS.begin(), ALL_ROTAVOS.end(), std::back_inserter(defaults),
                 [](const std::shared_ptr<Rotavo>& rotavo) { return rotavo->DefaultChoice(); });
    return defaults;
}

std::shared_ptr<Rotavo> GlobalPlayerState::GetDefaultRotavo() {
    auto found = std::find_if(ALL_ROTAVOS.begin(), ALL_ROTAVOS.end(),
                              [](const auto& rotavo) { return rotavo->DefaultChoice(); });
    return found == ALL_ROTAVOS.end() ? nullptr : *found;
}

Rotavo& GlobalPlayerState::SelectedRotavo() {
    // The choice is stored, so later calls return the same model even if the list's order changes.
    // At least one catalogue model must be a default choice, as the result is dereferenced.
    if (!selectedRotavo) {
        RotavoList& owned = Rotavos();
        // A stored list may be empty; the starter keeps the game flyable.
        selectedRotavo = owned.empty() || !owned.front() ? GetDefaultRotavo() : owned.front();
    }
    return *selectedRotavo;
}

bool GlobalPlayerState::ReapplyEmpVulnerability(PlatformUtil::Platform platform) {
    if (PlatformUtil::IsDesktopPlatform(platform) || platform == PlatformUtil::Platform::APPLE_TV)
        return false;
    bool changed = false;
    for (const std::shared_ptr<Rotavo>& rotavo : Instance().Rotavos()) {
        if (!rotavo) continue;
        // A stored balloon marked vulnerable is set to false here, while a model the table lacks
        // is left alone. The file is written once after the loop, and only if a flag changed.
        auto entry = Constants::empVulnerability.find(rotavo->Id());
        if (entry == Constants::empVulnerability.end() || entry->second == rotavo->EMPVulnerable)
            continue;
        rotavo->EMPVulnerable = entry->second;
        changed = true;
    }
    if (changed) Save();
    return changed;
}

GlobalPlayerState::MissionList& GlobalPlayerState::Missions() {
    if (!missions) missions.emplace();
    return *missions;
}

GlobalPlayerState::LevelList& GlobalPlayerState::GetUnlockedLevels() {
    // Unlike the other lists, an empty one is replaced too, so the oil rig is always unlocked.
    if (!unlockedLevels || unlockedLevels->empty())
        unlockedLevels = LevelList{LevelConfig::Level::OIL_RIG};
    return *unlockedLevels;
}

GlobalPlayerState::ScoreTable& GlobalPlayerState::GetScores() {
    if (!scores) scores.emplace();
    return *scores;
}

// Coins.

int GlobalPlayerState::CoinRate() {
    bool doubled =
        Instance().SelectedRotavo().CoinDoubler || Timers::GetRemaining(Timer::COIN_DOUBLER_AD) > 0;
    return doubled ? 2 : 1;
}

int GlobalPlayerState::AddCoins(int addCoins) {
    return AddCoins(addCoins, true);
}

int GlobalPlayerState::AddCoins(int addCoins, bool useCoinRate) {
    // The multiplied amount is what the statistics, the balance and the caller get: 3 coins at the
    // doubled rate count as 6 in all three.
    if (useCoinRate) addCoins *= CoinRate();
    StatsUtil::AddInt(StatsUtil::Stat::COINS, addCoins);
    coins += addCoins;
    // Checks the coins ever earned, not the balance, so spending does not set the player back. The
    // trigger is called again on every addition past the threshold.
    if (StatsUtil::GetInt(StatsUtil::Stat::COINS) >= DOUGH_COINS)
        AchievementUtil::TriggerAchievement(AchievementEnum::DANCING_IN_DOUGH);
    return addCoins;
}

int GlobalPlayerState::SavePerson(int addCoins) {
    StatsUtil::AddInt(StatsUtil::Stat::SAVES);
    if (StatsUtil::GetInt(StatsUtil::Stat::SAVES) >= WARMED_UP_SAVES)
        AchievementUtil::TriggerAchievement(AchievementEnum::GETTING_WARMED_UP);
    // The stage number is the reward: a rescue on stage 4 pays 4 coins, or 8 at the doubled rate.
    return AddCoins(addCoins);
}

int GlobalPlayerState::OnMissionComplete(const Mission& mission) {
    StatsUtil::AddInt(StatsUtil::Stat::MISSIONS_COMPLETED);
    return AddCoins(mission.RewardCoins);
}

int GlobalPlayerState::TraverseHardRoute() {
    // The coin rate touches only the coin below; the rank point is never doubled.
    awesomeness += AWESOMENESS_ROUTE;
    return AddCoins(1);
}

int GlobalPlayerState::CollectLootCrate(LootCrate::LootType type) {
    StatsUtil::AddInt(StatsUtil::Stat::LOOT_CRATES);
    switch (type) {
        case LootCrate::LootType::X3:
            return AddCoins(3);
        case LootCrate::LootType::X2:
            return AddCoins(2);
        default:
            return AddCoins(1);
    }
}

void GlobalPlayerState::GiveCoins(int amount) {
    // Pays the exact amount whatever the rate, but still counts towards the statistics and the
    // coin achievement.
    AddCoins(amount, false);
}

void GlobalPlayerState::SpendCoins(int amount) {
    // Spending has its own statistic; the earned total stays as it was.
    StatsUtil::AddInt(StatsUtil::Stat::COINS_SPENT, amount);
    coins -= amount;
}

// Rank.

std::int64_t GlobalPlayerState::AwardAwesomeness(const Human& savedPerson) {
    std::int64_t points =
        savedPerson.type == Human::HumanType::VIP ? AWESOMENESS_VIP : AWESOMENESS_PERSON;
    awesomeness += points;
    return points;
}

int GlobalPlayerState::GetCurrentRank() const {
    // Only a damaged save holds negative points; they rank like none.
    if (awesomeness <= 0) return 0;
    // Rounds down to the last rank reached: 8 points give rank 2, 9 to 15 give rank 3.
    float root = std::floor(std::sqrt(static_cast<float>(awesomeness)));
    // The cap comes before the cast, because converting a float too large for int is undefined.
    return static_cast<int>(std::min(root, HIGHEST_RANK));
}

std::int64_t GlobalPlayerState::GetRankMaxAwesomeness() const {
    return GetRankMaxAwesomeness(GetCurrentRank());
}

std::int64_t GlobalPlayerState::GetRankMaxAwesomeness(int rank) {
    if (rank <= 0) return 0;
    // Squared as float, since an int product would overflow from rank 46341 on. The result is
    // where the rank starts: 9 for rank 3.
    float squared = static_cast<float>(rank) * static_cast<float>(rank);
    return static_cast<std::int64_t>(std::max(1.f, squared));
}

float GlobalPlayerState::GetRankProgress() const {
    int rank = GetCurrentRank();
    std::int64_t start = GetRankMaxAwesomeness(rank);
    // With 12 points the rank is 3, from 9 to 16, so the progress is 3 / 7, about 0.43. Negative
    // points count as no gain.
    float gained = static_cast<float>(std::max<std::int64_t>(awesomeness - start, 0));
    return gained / static_cast<float>(GetRankMaxAwesomeness(rank + 1) - start);
}

// Best results.

int GlobalPlayerState::GetHighScore(LevelConfig::Level level) {
    // try_emplace leaves an existing score alone and adds 0 only for a missing level.
    int score = GetScores().try_emplace(level, 0).first->second;
    return level == LevelConfig::Level::OIL_RIG ? std::max(score, highScore) : score;
}

bool GlobalPlayerState::OnFinishLevel(LevelConfig::Level level, int score) {
    // A tie is no new best, and neither is 0 on an unplayed level. For the oil rig the older best
    // counts too: with 12 there and 7 in the table, a 10 is not stored.
    if (GetHighScore(level) >= score) return false;
    GetScores()[level] = score;
    return true;
}

int GlobalPlayerState::DesertCost() const {
    // Zero or less means no stored price, so setting the cost to 0 brings the base price back.
    return desertCost > 0 ? desertCost : BASE_DESERT_COST;
}

}  // namespace rotavo
