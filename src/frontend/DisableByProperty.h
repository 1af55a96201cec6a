#pragma once

#include "frontend/PropertySolver.h"

namespace rotavo {

// Shows an object exactly while a bound boolean differs from `not` (content name): shown while
// true, or with `not` while false.
class DisableByProperty : public PropertySolver {
public:
    platform::Ref<platform::GameObject> disabledObject;
    bool negate = false;

    void Reflect(platform::Fields& fields) override;
    // Every frame, whatever `realtime` says.
    void Update() override { Refresh(); }

protected:
    void Refresh() override;
};

}  // namespace rotavo
