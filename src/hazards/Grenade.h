#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// A lobbed grenade points its nose (its local left) along its flight.
class Grenade : public platform::Component {
public:
    void Update() override;
};

}  // namespace rotavo
