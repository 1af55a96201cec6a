/*
 * Marks a link as broken, once, and has its rope release the joints.
 */
#include "platform/physics/RopeSegment2D.h"

#include "platform/physics/Rope2D.h"

namespace rotavo::platform {

void RopeSegment2D::Reflect(Fields& fields) {
    fields.Property("broken", [this] { return broken_; });
}

void RopeSegment2D::Break() {
    if (broken_) return;
    // Set before the rope is called, because its redraw reads this flag.
    broken_ = true;
    if (Rope2D* rope = rope_.Get()) rope->Break(*this);
}

}  // namespace rotavo::platform
