#pragma once

#include <memory>
#include <vector>

#include "helicopter/HelicopterTest.h"
#include "level/LevelConfig.h"
#include "missions/EventLogMission.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {

// The helicopter test bench inside a running oil-rig level with a mission manager that logs the
// events; birds come from their shipped templates (TemplateInstance).
class BirdTest : public HelicopterTest {
protected:
    BirdTest();

    // A kinematic helicopter on the "Player" layer.
    PlayerLogic& Helicopter(platform::Vector2 position);
    // A static box on the "Default" layer.
    platform::GameObject& Wall(platform::Vector2 centre, platform::Vector2 size,
                               bool trigger = false);
    // Runs frames until one more physics step has passed.
    void StepPhysicsOnce();
    // Hands the bird a contact with the collider, as the physics would.
    static void Bump(platform::Component& bird, platform::Collider2D& other, float relativeSpeed);

    LevelConfig* level = nullptr;
    std::shared_ptr<EventLogMission> log = EventLogMission::Listen();
};

}  // namespace rotavo::test
