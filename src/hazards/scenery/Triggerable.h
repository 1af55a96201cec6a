#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Something a Trigger zone sets off.
class Triggerable : public platform::Component {
public:
    virtual void OnTrigger() = 0;
};

}  // namespace rotavo
