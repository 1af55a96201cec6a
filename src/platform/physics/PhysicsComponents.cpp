/*
 * Ties the physics component classes to the names content uses for them, by handing each class and
 * its string to ComponentRegistry in a single function.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rope2D.h"
#include "platform/physics/RopeSegment2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace rotavo::platform {

// The strings are data that content refers to, so when a class is renamed its string has to stay
// as it is, or content using the old name no longer matches. A new physics component needs a line
// here to be known by name.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
    ComponentRegistry::Register<ChainCollider2D>("ChainCollider2D");
    ComponentRegistry::Register<HingeJoint2D>("HingeJoint2D");
    ComponentRegistry::Register<FixedJoint2D>("FixedJoint2D");
    ComponentRegistry::Register<SpringJoint2D>("SpringJoint2D");
    ComponentRegistry::Register<DistanceJoint2D>("DistanceJoint2D");
    ComponentRegistry::Register<SliderJoint2D>("SliderJoint2D");
    ComponentRegistry::Register<WheelJoint2D>("WheelJoint2D");
    // The two rope components are registered along with the bodies, colliders and joints, under
    // names the header's list does not mention.
    ComponentRegistry::Register<Rope2D>("Rope2D");
    ComponentRegistry::Register<RopeSegment2D>("RopeSegment2D");
}

}  // namespace rotavo::platform
