#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

// A gust in a trigger zone: bodies inside are pushed along the zone's own wind direction, harder
// near its centre (inversely with the distance).
class ObjectWindZone : public platform::Component {
public:
    static constexpr float FORCE_SCALE = 15.f;
    // Closer than this counts as this close, so a body at the very centre is not flung away.
    static constexpr float MIN_DISTANCE = 0.5f;

    platform::Vector2 windForce;  // in the zone's own orientation, mirroring included

    void Reflect(platform::Fields& fields) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;

    // The force one physics step applies to a body at that position.
    platform::Vector2 PushAt(platform::Vector2 position) const;

private:
    void Push(platform::Rigidbody2D& body) const;
};

}  // namespace rotavo
