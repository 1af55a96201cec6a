#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// Santa's sled; offered in its season, or once owned.
class SantaSledRotavo : public Rotavo {
public:
    SantaSledRotavo();
    std::string_view ClassName() const override { return "SantaSledRotavo"; }
};

}  // namespace rotavo
