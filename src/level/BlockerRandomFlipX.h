#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Mirrors its module horizontally half of the time, so one module gives two layouts.
class BlockerRandomFlipX : public platform::Component {
public:
    void Start() override;
};

}  // namespace rotavo
