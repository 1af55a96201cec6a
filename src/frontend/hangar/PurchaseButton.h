#pragma once

#include <string>

#include "frontend/PropertySolver.h"

namespace rotavo {

class SelectRotavo;

namespace platform::ui {
class Text;
}

// The price of the next upgrade step beside its button, "-" and the coins, shown only while the
// step is still to be paid for (levels given back are free to take again).
class PurchaseButton : public PropertySolver {
public:
    std::string currentValuePath;
    std::string unlockedValuePath;
    // The price text; its own when not set.
    platform::Ref<platform::ui::Text> priceText;

    void Reflect(platform::Fields& fields) override;

protected:
    void Refresh() override;

private:
    platform::Ref<SelectRotavo> selectRotavo;
    bool lookedForParts = false;
};

}  // namespace rotavo
