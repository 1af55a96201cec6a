#pragma once

#include <string>
#include <string_view>

#include "missions/MissionEvent.h"
#include "platform/engine/Fields.h"

namespace rotavo {

enum class MissionDifficulty { EASY, MEDIUM, HARD };

// One small challenge of the player's; saved with the player state. Each kind is a subclass
// with a parameterless constructor that sets its goal, reward and texts.
class Mission {
public:
    // Every kind pays this many coins (before the coin rate).
    static constexpr int REWARD_COINS = 5;
    static constexpr const char* REWARD_TEXT_KEY = "mission.rewardCoins";

    virtual ~Mission() = default;

    // The kind's class name, as the save file records it ("SavePeople").
    virtual std::string_view ClassName() const = 0;
    // The saved members, base class first, each in declaration order; then the properties the
    // mission panels bind to.
    virtual void Reflect(platform::Fields& fields);

    virtual bool OnPersonSave() { return false; }
    // 0..1.
    virtual float Progress() const;
    virtual std::string MissionText() const;
    virtual std::string RewardText() const;
    // Progress in percent, rounded half to even: "0", "33", "67", "100".
    virtual std::string ProgressText() const;
    // True when the event changed the mission.
    virtual bool OnMissionEvent(const MissionEvent& event) = 0;
    virtual bool IsEnabled() const { return true; }

    // Each letter capitalized on its own, as the game's upper-case texts show.
    static std::string ToUpper(std::string_view text);

    std::string missionText;
    std::string rewardText;
    int RewardCoins = 0;
    bool Completed = false;
    MissionDifficulty difficulty = MissionDifficulty::EASY;

protected:
    Mission() = default;
    // The texts in the current language, the reward of every kind, EASY.
    Mission(std::string_view textKey, std::string_view textValue);

    // The localized text of `key` with every "{}" replaced by `replaceValue`.
    static std::string BuildMissionText(std::string_view localizedKey,
                                        std::string_view replaceValue);
    // One more of what the mission counts: completes it at `goal`. Always true (it changed).
    bool CountTowards(int& counter, int goal);
    // counter / goal; a goal of nothing is met.
    static float Ratio(int counter, int goal);
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::MissionDifficulty, "EASY", "MEDIUM", "HARD");
