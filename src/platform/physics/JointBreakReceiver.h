#pragma once

namespace rotavo::platform {

class Joint2D;

// Components that want to hear when a joint on their object breaks derive from this too.
class JointBreakReceiver {
public:
    virtual ~JointBreakReceiver() = default;
    // The joint has stopped holding; the component goes at the end of the frame.
    virtual void OnJointBreak2D(Joint2D& joint) = 0;
};

}  // namespace rotavo::platform
