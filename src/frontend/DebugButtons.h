#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Buttons for testers: wipe the progress, or grant coins without saving.
class DebugButtons : public platform::Component {
public:
    static constexpr int DEBUG_COINS = 100;

    void Reflect(platform::Fields& fields) override;

    void ResetProgress();
    void Coins();
};

}  // namespace rotavo
