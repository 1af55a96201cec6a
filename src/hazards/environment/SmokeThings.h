#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// A cloud of smoke: bodies passing through its trigger zone come out blackened.
class SmokeThings : public platform::Component {
public:
    void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace rotavo
