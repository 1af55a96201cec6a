#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "missions/Mission.h"

namespace rotavo::test {

// A mission that completes nothing and writes down every event it is handed, as the event's
// name with "+submerged" when that flag is set.
class EventLogMission : public Mission {
public:
    std::vector<std::string> events;

    std::string_view ClassName() const override { return "EventLogMission"; }
    bool OnMissionEvent(const MissionEvent& event) override;
    int Count(std::string_view event) const;

    // A log the player holds, with a mission manager in the active scene to feed it.
    static std::shared_ptr<EventLogMission> Listen();
};

}  // namespace rotavo::test
