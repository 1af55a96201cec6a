#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class SelectRotavo;

// Shows its indicator while coins are doubled: by the model on display in the hangar, by the
// selected model, or by the doubler's video.
class CoinDoublerActivator : public platform::Component {
public:
    platform::Ref<platform::GameObject> coinDoublerIndicator;
    // Absent outside the hangar.
    platform::Ref<SelectRotavo> selectRotavo;

    void Reflect(platform::Fields& fields) override;
    void Update() override;
};

}  // namespace rotavo
