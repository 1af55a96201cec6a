/*
 * Both shortcuts lead to the other collider's object, not to the callback's receiver.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

namespace rotavo::platform {

GameObject& Collision2D::gameObject() const {
    return collider.gameObject();
}

Transform& Collision2D::transform() const {
    return collider.transform();
}

}  // namespace rotavo::platform
