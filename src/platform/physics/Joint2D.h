#pragma once

#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class b2Body;
class b2Joint;
struct b2JointDef;
struct b2DistanceJointDef;

namespace rotavo::platform {

class PhysicsWorld;
class Rigidbody2D;

// Where a joint holds its two bodies, worked out when it is made: the body of the joint's own
// object (B) and the connected body (A: the world's ground when none is set), with the anchors
// in each body's own frame and the angle of B relative to A at the start.
struct JointFrames {
    b2Body* connected;
    b2Body* own;
    Vector2 connectedAnchor;  // in the connected body's frame
    Vector2 ownAnchor;        // in the own body's frame
    float referenceAngle;     // radians
    bool placing;             // anchors and angle were worked out anew (not a rebuild)
};

// The base of every joint. It needs a Rigidbody2D on its own object and ties it to the connected
// body, or to a fixed point of the world when there is none. The anchor is in the object's own
// space (scale included); so is the connected anchor, in the connected object's space, or in
// world space without a connected body. With automatic anchoring the connected anchor is placed
// where the anchor is when the joint is made; setting an anchor or the connected body makes it
// anew (automatic anchor, automatic distance and the reference angle are worked out again), while
// a change of scale only moves the anchors with it. A joint whose reaction exceeds its break force
// or break torque breaks: it stops holding at once, JointBreakReceivers on its object hear of it,
// and the component is destroyed at the end of the frame. A joint whose connected body is
// destroyed goes too.
class Joint2D : public Component {
public:
    static constexpr float UNBREAKABLE = std::numeric_limits<float>::infinity();

    ~Joint2D() override;

    void Reflect(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformScaleChanged() override;

    Rigidbody2D* AttachedRigidbody() const;
    Rigidbody2D* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    Vector2 Anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // The two bodies collide with each other.
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);
    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }

    // What the joint did to its own body during the last step (N, N m).
    Vector2 ReactionForce() const;
    float ReactionTorque() const;
    bool IsBroken() const { return broken_; }
    // Holding its bodies now.
    bool IsSimulated() const { return joint_ != nullptr; }

protected:
    Joint2D() = default;
    virtual b2Joint* CreateJoint(const JointFrames& frames) = 0;
    // Sets the bodies and the shared options on the definition and makes the Box2D joint.
    b2Joint* Make(b2JointDef& def, b2Body* bodyA, b2Body* bodyB);
    // Distance and spring joints: anchors placed, and the distance measured anew when asked to.
    static b2DistanceJointDef DistanceDef(const JointFrames& frames, bool autoConfigureDistance,
                                          float& distance);
    // Makes the Box2D joint again (a setter changed something it cannot change in place).
    void Rebuild();
    b2Joint* Box2DJoint() const { return joint_; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void Create();
    void Release();
    void Break();
    // Anchors in the bodies' frames as the objects stand now.
    void LocalAnchors(Vector2& own, Vector2& connected) const;
    // Builds again when a change of scale moved the anchors.
    void RefreshAnchors();
    // One of the two bodies is being destroyed.
    void OnBodyGone();
    void ForgetWorld();
    bool ComputeFrames(JointFrames& frames);

    // Content
    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_ = UNBREAKABLE;
    float breakTorque_ = UNBREAKABLE;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* ownBody_ = nullptr;  // bodies the joint is registered with
    Rigidbody2D* connectedHolder_ = nullptr;
    Vector2 builtOwnAnchor_;
    Vector2 builtConnectedAnchor_;
    float referenceAngle_ = 0.f;
    bool placed_ = false;  // anchor and reference angle fixed since the joint was enabled
    bool broken_ = false;
};

}  // namespace rotavo::platform
