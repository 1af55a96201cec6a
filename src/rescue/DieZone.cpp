/*
 * Calls Die on the PlayerLogic found at or above an intruder, testing the ladder tag first because
 * a rung's parent search could reach the helicopter too.
 */
#include "rescue/DieZone.h"

#include "helicopter/PlayerLogic.h"
#include "platform/physics/Collider2D.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void DieZone::OnTriggerEnter2D(Collider2D& other) {
    GameObject& intruder = other.gameObject();
    if (intruder.CompareTag(Constants::TAG_LADDER)) return;
    if (auto* helicopter = intruder.GetComponentInParent<PlayerLogic>()) helicopter->Die();
}

}  // namespace rotavo
