#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// The dialog that lists the maker's other games, opened at the main menu's pacing points in
// place of an interstitial.
class CrossPromoDialog : public platform::Component {
public:
    void Reflect(platform::Fields& fields) override;

    void OpenCrossPromoDialog();
    void CloseCrossPromoDialog();
};

}  // namespace rotavo
