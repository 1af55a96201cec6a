#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The rescue helicopter, the first one on sale.
class BasicRotavo : public Rotavo {
public:
    BasicRotavo();
    std::string_view ClassName() const override { return "BasicRotavo"; }
};

}  // namespace rotavo
