#include "hazards/scenery/Trigger.h"

#include "hazards/scenery/Triggerable.h"

namespace rotavo {

using namespace platform;

void Trigger::Reflect(Fields& fields) {
    fields.Field("triggerables", triggerables);
}

void Trigger::OnTriggerEnter2D(Collider2D& /*other*/) {
    // Copied: a triggerable may change what the trap holds.
    std::vector<Ref<Triggerable>> targets = triggerables;
    for (const Ref<Triggerable>& target : targets)
        if (Triggerable* triggerable = target.Get()) triggerable->OnTrigger();
}

}  // namespace rotavo
