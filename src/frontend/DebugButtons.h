#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Buttons for testers: wipe the progress, or grant coins without saving. Outside development
// builds the object hides itself, so content may place it anywhere.
class DebugButtons : public platform::Component {
public:
    static constexpr int DEBUG_COINS = 100;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    void ResetProgress();
    void Coins();
};

}  // namespace rotavo
