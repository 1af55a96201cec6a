#include "rescue/DieZone.h"

#include "helicopter/PlayerLogic.h"
#include "platform/physics/Collider2D.h"
#include "rescue/Human.h"

namespace rotavo {

using namespace platform;

void DieZone::OnTriggerEnter2D(Collider2D& other) {
    GameObject& intruder = other.gameObject();
    if (intruder.CompareTag(Human::LADDER_TAG)) return;
    if (auto* helicopter = intruder.GetComponentInParent<PlayerLogic>()) (void)helicopter;  // PENDING-HELI Die()
}

}  // namespace rotavo
