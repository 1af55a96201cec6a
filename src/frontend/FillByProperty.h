#pragma once

#include "frontend/PropertySolver.h"

namespace rotavo {

namespace platform::ui {
class Image;
}

// Fills its object's image by a bound ratio (0 to 1): progress bars.
class FillByProperty : public PropertySolver {
protected:
    void Refresh() override;

private:
    platform::Ref<platform::ui::Image> image;
    bool lookedForImage = false;
};

}  // namespace rotavo
