#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "helicopter/HelicopterTest.h"
#include "level/LevelConfig.h"
#include "missions/EventLogMission.h"

namespace rotavo::test {

// The helicopter test bench inside a running oil-rig level with a mission manager that logs the
// events; birds come from their shipped templates.
class BirdTest : public HelicopterTest {
protected:
    BirdTest();

    // A bird template placed at the position; it wakes at once and starts on the next frame.
    platform::GameObject& MakeBird(std::string_view templatePath, platform::Vector2 position);
    template <class Bird>
    Bird& Make(std::string_view templatePath, platform::Vector2 position) {
        return *MakeBird(templatePath, position).GetComponent<Bird>();
    }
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
