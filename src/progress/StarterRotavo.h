#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The model every player starts with.
class StarterRotavo : public Rotavo {
public:
    static constexpr const char* ID = "starter";

    StarterRotavo();
};

}  // namespace rotavo
