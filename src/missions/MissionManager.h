#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "missions/MissionEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

class Mission;
class MissionProgress;
struct MissionKind;

// Hands every game event to the player's current missions, pays completed ones and draws new
// ones. One per scene that has missions; `Instance` is the current scene's.
class MissionManager : public platform::Component {
public:
    // How many missions the player holds at once.
    static constexpr int maxMissions = 1;
    static platform::Ref<MissionManager> Instance;

    // The scene's mission display; looked up when needed while unset.
    platform::Ref<MissionProgress> missionProgress;
    // The kinds a draw picks from: the whole catalogue.
    std::vector<const MissionKind*> allMissions;
    // Created on the helicopter when a mission pays; it sprays one coin per coin paid.
    platform::TemplateRef coinEffect;

    // Sends the event to the current scene's manager; without one the event is dropped.
    static void Event(const MissionEvent& event);
    // Counts the event in every current mission; pays and removes those it completes.
    void LaunchEvent(const MissionEvent& event);
    // A stage starts running: drop disabled missions, pay those stored complete and top the list
    // up with new ones.
    void CheckForMissions();
    // Draws a kind other than `lastMissionType` (a class name; empty for none), appends a new
    // mission of it to the player's and announces it when `notify`. Null when no kind qualifies.
    std::shared_ptr<Mission> AssignNewMission(std::string_view lastMissionType, bool notify = true);
    // Replaces the player's missions by a new one of the named kind.
    void AssignSpecificMission(std::string_view className);
    // Swaps one of the player's missions for one of another kind and restarts the reroll
    // cooldown.
    void RerollMission(const Mission& mission);
    const std::vector<const MissionKind*>& GetAllMissions() const { return allMissions; }

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

private:
    MissionProgress* FindDisplay();
    // Shows the completion, pays the reward with its coin effect and reports it.
    void Reward(const std::shared_ptr<Mission>& mission, MissionProgress& display);
    // Pays and removes the missions that were stored complete, and saves that at once.
    void PayStoredCompletions(MissionProgress& display);
    void ShowCoinEffect(int coins);
    void Announce(const std::shared_ptr<Mission>& mission, bool notify);
};

}  // namespace rotavo
