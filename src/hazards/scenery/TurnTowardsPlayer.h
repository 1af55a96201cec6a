#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

// Faces the helicopter once, when it first shows up: mirrored when it is to the right.
class TurnTowardsPlayer : public platform::Component {
public:
    bool turned = false;
    platform::Ref<platform::GameObject> player;

    void Reflect(platform::Fields& fields) override;
    void FixedUpdate() override;
};

}  // namespace rotavo
