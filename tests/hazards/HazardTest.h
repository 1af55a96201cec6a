#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "helicopter/HelicopterTest.h"
#include "missions/EventLogMission.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {

// The helicopter test's engine and camera, with a mission manager whose only mission logs the
// events, and helpers that build hazards the way their templates do.
class HazardTest : public HelicopterTest {
protected:
    // A running level: the hazards that wait for one act from now on.
    void RunLevel();
    // A dynamic 1 kg box without gravity.
    platform::Rigidbody2D& Box(std::string name, platform::Vector2 position,
                               platform::Vector2 size = {0.5f, 0.5f});
    // A helicopter whose fuselage and skids are two "Player"-tagged colliders below the
    // controller, as the models are built; without gravity.
    PlayerLogic& TwoPartHelicopter(platform::Vector2 position);
    // An instance of a content template.
    static platform::GameObject& Make(std::string_view templatePath, platform::Vector2 position) {
        return TemplateInstance(templatePath, position);
    }
    // Root objects with that name, as instances of a template are called.
    static int Count(std::string_view name) { return CountNamed(name); }

    std::shared_ptr<EventLogMission> missions = EventLogMission::Listen();
};

}  // namespace rotavo::test
