/*
 * Binds one mission to the property solvers under the panel, forwards a reroll request to the
 * current MissionManager, and counts the unscaled time by which the display ages panels.
 */
#include "missions/MissionPanel.h"

#include "frontend/PropertySolver.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Time.h"

namespace rotavo {

using namespace platform;

void MissionPanel::Reflect(Fields& fields) {
    fields.Operation("RerollMission", [this] { RerollMission(); });
}

void MissionPanel::SetMission(std::shared_ptr<Mission> shown) {
    mission = std::move(shown);
    // Inactive children are included, so a binding hidden at this moment still gets the new
    // mission.
    for (PropertySolver* binding :
         gameObject().GetComponentsInChildren<PropertySolver>(Inactive::Include))
        binding->SetTargetObject(mission);
}

void MissionPanel::RerollMission() {
    MissionManager* manager = MissionManager::Instance.Get();
    if (!manager) {
        Logger::Warning("No MissionManager instance found");
        return;
    }
    if (mission) manager->RerollMission(*mission);
}

void MissionPanel::Update() {
    stateTime += Time::UnscaledDeltaTime();
}

}  // namespace rotavo
