#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace rotavo {

class Mission;

// A card that shows one mission: the bindings among its children read the mission's
// properties, so the template decides what appears.
class MissionPanel : public platform::Component {
public:
    std::shared_ptr<Mission> mission;
    // Real seconds since the panel was made: the display times panels while paused too.
    float stateTime = 0.f;

    // Shows the mission: it becomes the target object of every binding among the children.
    void SetMission(std::shared_ptr<Mission> shown);
    // Asks the scene's mission manager to swap this panel's mission for another.
    void RerollMission();

    void Reflect(platform::Fields& fields) override;
    void Update() override;
};

}  // namespace rotavo
