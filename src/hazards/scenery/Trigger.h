#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class Triggerable;

// A trap's trip wire: anything entering the zone sets off its triggerables, in list order.
class Trigger : public platform::Component {
public:
    std::vector<platform::Ref<Triggerable>> triggerables;

    void Reflect(platform::Fields& fields) override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace rotavo
