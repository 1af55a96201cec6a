/*
 * Switches the ball's body to dynamic when triggered, so physics starts to move it; without a
 * Rigidbody2D it only logs.
 */
#include "hazards/scenery/TrapBallTriggerable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void TrapBallTriggerable::OnTrigger() {
    Logger::Info("On trigger!");
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>())
        body->SetBodyType(RigidbodyType2D::Dynamic);
}

}  // namespace rotavo
