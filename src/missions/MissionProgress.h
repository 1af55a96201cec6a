#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace rotavo {

class Mission;

// The level scene's mission display: short-lived panels announcing a new mission, a mission's
// progress or its completion. The mission manager drives it; a scene without one assigns no
// missions and pays no rewards. The panels keep the mission they show alive.
class MissionProgress : public platform::Component {
public:
    virtual void OnNewMission(const std::shared_ptr<Mission>& mission) = 0;
    virtual void OnMissionStatus(const std::shared_ptr<Mission>& mission) = 0;
    virtual void OnMissionComplete(const std::shared_ptr<Mission>& mission) = 0;
};

}  // namespace rotavo
