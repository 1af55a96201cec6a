#pragma once

#include "hazards/scenery/Triggerable.h"

namespace rotavo {

// A ball held up until its trap is tripped, then dropped.
class TrapBallTriggerable : public Triggerable {
public:
    void OnTrigger() override;
};

}  // namespace rotavo
