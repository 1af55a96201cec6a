#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "helicopter/HelicopterTest.h"
#include "missions/Mission.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo::test {

// Writes down the name of every mission event it is handed.
class EventLogMission : public Mission {
public:
    std::vector<std::string> events;
    std::string_view ClassName() const override { return "EventLogMission"; }
    bool OnMissionEvent(const MissionEvent& event) override {
        events.push_back(std::string(platform::EnumName(event.Type())));
        return false;
    }
    int Count(std::string_view type) const;
};

// The helicopter test's engine and camera, with a mission manager whose only mission logs the
// events, and helpers that build hazards the way their templates do.
class HazardTest : public HelicopterTest {
protected:
    HazardTest();

    // A running level: the hazards that wait for one act from now on.
    void RunLevel();
    // A dynamic 1 kg box without gravity.
    platform::Rigidbody2D& Box(std::string name, platform::Vector2 position,
                               platform::Vector2 size = {0.5f, 0.5f});
    // A helicopter whose fuselage and skids are two "Player"-tagged colliders below the
    // controller, as the models are built; without gravity.
    PlayerLogic& TwoPartHelicopter(platform::Vector2 position);
    // An instance of a content template.
    platform::GameObject& Make(std::string_view templatePath, platform::Vector2 position);
    // Root objects with that name, as instances of a template are called.
    static int Count(std::string_view name) { return CountNamed(name); }

    std::shared_ptr<EventLogMission> missions = std::make_shared<EventLogMission>();
};

}  // namespace rotavo::test
