#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class MissionManager;

// Counts a barrel blown up for the missions.
class ExplosiveBarrel : public platform::Component {
public:
    platform::Ref<MissionManager> missionManager;

    void Start() override;
    // Called by the barrel's ExplodeOnHit as it goes off.
    void OnExplode();
};

}  // namespace rotavo
