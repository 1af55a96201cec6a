/*
 * Feeds game events to the player's missions, pays the completed ones and keeps the list filled.
 * Events arrive through a static entry point, which passes them to the instance that last woke;
 * the missions themselves live in the global player state, not here. CheckForMissions tidies the
 * list, pays what was stored complete and then draws new kinds at random. Drawing relies on Awake
 * having collected the kinds from the catalogue.
 */
#include "missions/MissionManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "level/Coin.h"
#include "level/LevelConfig.h"
#include "missions/Mission.h"
#include "missions/MissionCatalogue.h"
#include "missions/MissionPanelParent.h"
#include "missions/MissionProgress.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/achievements/AchievementUtil.h"
#include "services/analytics/Analytics.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

Ref<MissionManager> MissionManager::Instance;

namespace {

using MissionList = GlobalPlayerState::MissionList;

MissionList& PlayerMissions() {
    return GlobalPlayerState::Instance().Missions();
}

void Remove(MissionList& missions, const Mission* mission) {
    // Compares addresses, not kinds, so another mission of the same class stays in the list.
    std::erase_if(missions, [&](const std::shared_ptr<Mission>& m) { return m.get() == mission; });
}

// Achievements for the stunts themselves, whatever the missions made of them.
void TriggerEventAchievements(MissionEventType type) {
    switch (type) {
        case MissionEventType::SOMERSAULT:
            AchievementUtil::TriggerAchievement(AchievementEnum::STUNTMAN);
            break;
        case MissionEventType::NEUTRALIZE_SEAGULL:
            AchievementUtil::TriggerAchievement(AchievementEnum::PEST_CONTROL);
            break;
        case MissionEventType::PERSON_BURN:
            AchievementUtil::TriggerAchievement(AchievementEnum::FIRST_DEGREE_BURN);
            break;
        default:
            break;
    }
}

}  // namespace

void MissionManager::Event(const MissionEvent& event) {
    // Instance is set in Awake; an event sent before that is lost with a warning.
    if (MissionManager* manager = Instance.Get()) {
        manager->LaunchEvent(event);
    } else {
        Logger::Warning("No MissionManager instance found");
    }
}

void MissionManager::Reflect(Fields& fields) {
    fields.Field("missionProgress", missionProgress);
    fields.Field("coinEffect", coinEffect);
}

void MissionManager::Awake() {
    // Cleared first, so waking again does not list each kind twice and double its entries in the
    // draw.
    allMissions.clear();
    for (const MissionKind& kind : MissionCatalogue::Kinds()) allMissions.push_back(&kind);
    Instance = this;
}

MissionProgress* MissionManager::FindDisplay() {
    // Searches the scene only while the reference is empty and keeps what it finds. The result can
    // still be null, so callers check it.
    if (!missionProgress) missionProgress = SceneManager::FindObjectOfType<MissionProgress>();
    return missionProgress.Get();
}

void MissionManager::LaunchEvent(const MissionEvent& event) {
    MissionProgress* display = FindDisplay();
    // A copy: completed missions leave the player's list during the walk.
    MissionList current = PlayerMissions();
    for (const std::shared_ptr<Mission>& mission : current) {
        // A damaged save may hold empty entries; the next stage start drops them. A mission
        // that was stored complete waits for the stage start too, which pays it.
        if (!mission || mission->Completed || !mission->OnMissionEvent(event)) continue;
        if (mission->Completed) {
            if (display) Reward(mission, *display);
            // The copy being walked still owns the mission, so removing it from the player's list
            // does not destroy it here.
            Remove(PlayerMissions(), mission.get());
        } else if (display) {
            display->OnMissionStatus(mission);
        }
    }
    // Once per event, after the walk, however many missions counted it.
    TriggerEventAchievements(event.Type());
}

void MissionManager::Reward(const std::shared_ptr<Mission>& mission, MissionProgress& display) {
    display.OnMissionComplete(mission);
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    int coins = player.OnMissionComplete(*mission);
    // Remembered so that the next draw in CheckForMissions leaves out the kind just completed.
    player.LastMissionType = std::string(mission->ClassName());
    ShowCoinEffect(coins);
    Analytics::CustomEvent("completeMission", {{"stage", LevelConfig::levelNumber},
                                               {"rotavo", player.SelectedRotavo().Name()},
                                               {"mission", std::string(mission->ClassName())}});
}

void MissionManager::PayStoredCompletions(MissionProgress& display) {
    bool paid = false;
    // Walks a temporary copy, because Remove shrinks the player's own list. Entries are used
    // without a null check, so the caller must have dropped empty ones.
    for (const std::shared_ptr<Mission>& mission : MissionList(PlayerMissions())) {
        if (!mission->Completed) continue;
        Reward(mission, display);
        Remove(PlayerMissions(), mission.get());
        paid = true;
    }
    // Saved at once: a save that still held the mission would pay it again.
    if (paid) GlobalPlayerState::Save();
}

void MissionManager::ShowCoinEffect(int coins) {
    // With no object tagged as the player there is nothing to spray from, and the effect is
    // skipped.
    if (GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER))
        Coin::Spray(coinEffect, {}, coins, &helicopter->transform());
}

void MissionManager::CheckForMissions() {
    MissionProgress* display = FindDisplay();
    if (!display) return;
    MissionList& missions = PlayerMissions();
    // Has to run before the payment below, which dereferences every entry.
    std::erase_if(missions,
                  [](const std::shared_ptr<Mission>& m) { return !m || !m->IsEnabled(); });
    // Paying comes before the draw: it frees places in the list and updates LastMissionType, which
    // the draw excludes.
    PayStoredCompletions(*display);
    // A run starts on stage 1: remind the player what they are after.
    if (LevelConfig::levelNumber == 1)
        for (const std::shared_ptr<Mission>& mission : MissionList(missions))
            display->OnMissionStatus(mission);
    // The size is read again on each pass. If maxMissions were 3 and one mission were held, this
    // would draw twice. A failed draw ends the loop, which would otherwise never finish.
    while (static_cast<int>(PlayerMissions().size()) < maxMissions)
        if (!AssignNewMission(GlobalPlayerState::Instance().LastMissionType, true)) break;
}

std::shared_ptr<Mission> MissionManager::AssignNewMission(std::string_view lastMissionType,
                                                          bool notify) {
    // Only the last kind is left out; kinds the player already holds stay in the draw.
    std::vector<const MissionKind*> candidates;
    for (const MissionKind* kind : allMissions)
        if (kind->className != lastMissionType) candidates.push_back(kind);
    while (!candidates.empty()) {
        // The upper bound must be excluded, or pick could be end(). Fifteen kinds less the last
        // one leave fourteen, so the first index runs from 0 to 13; a name matching no kind leaves
        // all fifteen.
        auto pick = candidates.begin() +
                    Random::Shared().RangeExclusive(0, static_cast<int>(candidates.size()));
        // IsEnabled belongs to a mission object, so one has to be made before it can be asked.
        std::shared_ptr<Mission> mission = (*pick)->create();
        if (mission->IsEnabled()) {
            PlayerMissions().push_back(mission);
            Announce(mission, notify);
            return mission;
        }
        Log::Debug("Mission {} has been disabled", mission->MissionText());
        // A disabled kind is not drawn again, so the loop ends after at most one try per
        // candidate.
        candidates.erase(pick);
    }
    Logger::Warning("No mission kind to draw from besides \"" + std::string(lastMissionType) +
                    "\"");
    return nullptr;
}

void MissionManager::AssignSpecificMission(std::string_view className) {
    std::shared_ptr<Mission> mission = MissionCatalogue::CreateMission(className);
    if (!mission) {
        Logger::Warning("No mission kind named \"" + std::string(className) + "\"");
        return;
    }
    // Reached only for a known name, so a wrong one leaves the list untouched; a known one
    // replaces all the missions held.
    MissionList& missions = PlayerMissions();
    missions.clear();
    missions.push_back(mission);
    Announce(mission, true);
}

void MissionManager::RerollMission(const Mission& mission) {
    MissionList& missions = PlayerMissions();
    // Looks for this very object; holding another mission of the same kind is not enough.
    if (std::none_of(missions.begin(), missions.end(),
                     [&](const std::shared_ptr<Mission>& m) { return m.get() == &mission; })) {
        Logger::Warning("A reroll of \"" + std::string(mission.ClassName()) +
                        "\", which the player does not hold, is ignored");
        return;
    }
    // The name outlives the mission: the list may hold its last reference.
    std::string rerolled(mission.ClassName());
    Remove(missions, &mission);
    // Excluding the old kind keeps the draw from handing it straight back. The notice is off, and
    // the panels are told below instead.
    AssignNewMission(rerolled, false);
    if (auto* panels = SceneManager::FindObjectOfType<MissionPanelParent>())
        panels->OnMissionReroll();
    // An ignored reroll has returned earlier and does not touch the cooldown.
    Timers::ResetTimer(Timer::MISSION_REROLL_COOLDOWN);
}

void MissionManager::Announce(const std::shared_ptr<Mission>& mission, bool notify) {
    if (MissionProgress* display = FindDisplay(); display && notify) display->OnNewMission(mission);
}

}  // namespace rotavo
