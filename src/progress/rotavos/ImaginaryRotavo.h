#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The blue falcon.
class ImaginaryRotavo : public Rotavo {
public:
    ImaginaryRotavo();
    std::string_view ClassName() const override { return "ImaginaryRotavo"; }
};

}  // namespace rotavo
