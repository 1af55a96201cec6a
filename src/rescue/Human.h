#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class FixedJoint2D;
}

// A person to rescue: calls for help, takes cover, grabs the ladder or winch hook it touches and
// is saved at the raft. Tagged "Ukko" until saved.
class Human : public platform::Component {
public:
    enum class HumanType {
        BASIC_GREEN,
        BASIC_BLUE,
        BASIC_RED,
        VIP,
        WOMAN_RED,
        WOMAN_GREEN,
        WOMAN_BLUE,
        WOMAN_WORKER_BLUE,
        WORKER_BLUE,
        MIDDLE_EASTERN_MAN_WHITE,
        MIDDLE_EASTERN_MAN_RED,
        MIDDLE_EASTERN_WOMAN_BLUE,
        MIDDLE_EASTERN_WOMAN_RED,
        CHRISTMAS_SANTA
    };
    enum class HumanState { IDLE, RUN, COVER, GRAB, SAVED };

    HumanType type = HumanType::BASIC_GREEN;
    HumanState state = HumanState::IDLE;
    // The joint that holds the person on the ladder or hook; empty while not held.
    platform::Ref<platform::FixedJoint2D> joint;
    // The body is inside a sea zone.
    bool submerged = false;
    bool hasBeenSubmerged = false;

    // The person falls off whatever holds it.
    void LetGo();
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Human::HumanType, "BASIC_GREEN", "BASIC_BLUE", "BASIC_RED", "VIP",
                  "WOMAN_RED", "WOMAN_GREEN", "WOMAN_BLUE", "WOMAN_WORKER_BLUE", "WORKER_BLUE",
                  "MIDDLE_EASTERN_MAN_WHITE", "MIDDLE_EASTERN_MAN_RED",
                  "MIDDLE_EASTERN_WOMAN_BLUE", "MIDDLE_EASTERN_WOMAN_RED", "CHRISTMAS_SANTA");
ROTAVO_ENUM_NAMES(rotavo::Human::HumanState, "IDLE", "RUN", "COVER", "GRAB", "SAVED");
