#pragma once

#include "missions/Mission.h"

namespace rotavo {

// A mission done by a single event of one type.
class OneShotMission : public Mission {
public:
    bool OnMissionEvent(const MissionEvent& event) final;

protected:
    OneShotMission(std::string_view textKey, MissionEventType trigger);

private:
    MissionEventType trigger;
};

}  // namespace rotavo
