#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Shows one random loading hint on its own text.
class Hints : public platform::Component {
public:
    void Start() override;
};

}  // namespace rotavo
