#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

// A plain chain of hinged segments hung from body A (this object sits on it, where the rope
// starts) down to an anchor on body B. Each segment is the template's box with its hinge.
class SimpleRope : public platform::Component {
public:
    platform::Ref<platform::Rigidbody2D> connectedBodyA;
    platform::Ref<platform::Rigidbody2D> connectedBodyB;
    platform::TemplateRef segment;
    platform::Vector3 connectedAnchor;  // on body B, from its position

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    void SetAnchor(platform::Vector3 pos);
    int SegmentCount() const { return segmentCount_; }

private:
    void Build();

    int segmentCount_ = 0;
};

}  // namespace rotavo
