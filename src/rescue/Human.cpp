#include "rescue/Human.h"

#include "platform/engine/Scene.h"
#include "platform/physics/FixedJoint2D.h"

namespace rotavo {

void Human::LetGo() {
    if (platform::FixedJoint2D* grip = joint.Get()) platform::Destroy(*grip);
    joint = nullptr;
}

}  // namespace rotavo
