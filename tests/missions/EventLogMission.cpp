/*
 * Turns mission events into text that tests can compare, and puts the log where events will reach
 * it.
 */
#include "missions/EventLogMission.h"

#include <algorithm>

#include "missions/MissionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo::test {

bool EventLogMission::OnMissionEvent(const MissionEvent& event) {
    // The flag becomes part of the text, so counting the plain name leaves out submerged events.
    events.push_back(std::string(platform::EnumName(event.Type())) +
                     (event.IsSet(MissionEvent::SUBMERGED) ? "+submerged" : ""));
    return false;
}

int EventLogMission::Count(std::string_view event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

std::shared_ptr<EventLogMission> EventLogMission::Listen() {
    platform::GameObject::Create(platform::SceneManager::ActiveScene(), "Missions")
        .AddComponent<MissionManager>();
    auto log = std::make_shared<EventLogMission>();
    // The player's list and the caller share the log, so a test can read events as they arrive.
    GlobalPlayerState::Instance().Missions().push_back(log);
    return log;
}

}  // namespace rotavo::test
