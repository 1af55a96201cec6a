#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The stone-age contraption: nothing electronic for an EMP to knock out.
class RudimentaryRotavo : public Rotavo {
public:
    RudimentaryRotavo();
    std::string_view ClassName() const override { return "RudimentaryRotavo"; }
};

}  // namespace rotavo
