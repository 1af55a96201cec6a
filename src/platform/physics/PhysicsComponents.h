#pragma once

namespace rotavo::platform {

// Registers the physics components under the names content uses: "Rigidbody2D", the colliders
// "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D", "ChainCollider2D"
// and the joints "HingeJoint2D", "FixedJoint2D", "SpringJoint2D", "DistanceJoint2D",
// "SliderJoint2D", "WheelJoint2D".
void RegisterPhysicsComponents();

}  // namespace rotavo::platform
