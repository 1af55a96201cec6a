#include "rescue/DieZone.h"

#include "helicopter/PlayerLogic.h"
#include "platform/physics/Collider2D.h"

namespace rotavo {

using namespace platform;

void DieZone::OnTriggerEnter2D(Collider2D& other) {
    GameObject& intruder = other.gameObject();
    if (intruder.CompareTag(PlayerLogic::LADDER_TAG)) return;
    if (auto* helicopter = intruder.GetComponentInParent<PlayerLogic>()) helicopter->Die();
}

}  // namespace rotavo
