#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// A hand-built range for trying hazards out: it has no layout and no intro drive, so the level
// runs from the first frame, as the tutorial does.
class HazardRange : public platform::Component {
public:
    void Update() override;
};

}  // namespace rotavo
