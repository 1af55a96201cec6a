#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// A kill zone: the helicopter that flies into it is destroyed. People and the grab rung of a
// hanging ladder pass unharmed.
class DieZone : public platform::Component {
public:
    void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace rotavo
