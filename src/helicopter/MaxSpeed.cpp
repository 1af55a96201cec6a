/*
 * Checks the body's velocity at each physics step and shortens it to maxSpeed when it is longer.
 * Without a body it warns in Awake and does nothing after.
 */
#include "helicopter/MaxSpeed.h"

#include "platform/engine/Logger.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void MaxSpeed::Reflect(Fields& fields) {
    fields.Field("maxSpeed", maxSpeed, Range::NON_NEGATIVE);
}

void MaxSpeed::Awake() {
    body = GetComponent<Rigidbody2D>();
    if (!body)
        Logger::Warning("MaxSpeed on \"" + gameObject().Name() + "\" has no Rigidbody2D to limit");
}

void MaxSpeed::FixedUpdate() {
    Rigidbody2D* limited = body.Get();
    if (!limited) return;
    Vector2 velocity = limited->Velocity();
    if (velocity.Length() <= maxSpeed) return;
    Log::Debug("Object going too fast!");
    // Keeps the direction: (30, 40) has length 50 and becomes (12, 16) at a limit of 20.
    limited->SetVelocity(velocity.Normalized() * maxSpeed);
}

}  // namespace rotavo
