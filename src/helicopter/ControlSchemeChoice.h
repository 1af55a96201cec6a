#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// Lets the player's settings pick the helicopter's control scheme: while the preference under
// `key` holds 1, the scheme named `scheme` (its component name, e.g. "TurnControls") flies the
// helicopter and the other schemes stay off; otherwise that scheme stays off. Decided when the
// helicopter is created, before PlayerLogic takes its first enabled scheme.
class ControlSchemeChoice : public platform::Component {
public:
    std::string key;
    std::string scheme;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
};

}  // namespace rotavo
