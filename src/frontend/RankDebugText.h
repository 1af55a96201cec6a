#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// The rank, its points and the next rank's threshold on its own text, for tuning.
class RankDebugText : public platform::Component {
public:
    void Update() override;
};

}  // namespace rotavo
