#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The hot air balloon: burners and ropes, nothing an EMP can knock out.
class BalloonRotavo : public Rotavo {
public:
    BalloonRotavo();
    std::string_view ClassName() const override { return "BalloonRotavo"; }
};

}  // namespace rotavo
