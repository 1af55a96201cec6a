#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Keeps its object level with the main camera along the strip, at a fixed height: backdrops
// that must always fill the view.
class FollowCameraX : public platform::Component {
public:
    float cameraPositionY = 0.f;
    platform::Vector3 offset;

    void Reflect(platform::Fields& fields) override;
    // After every other frame callback, so it sees where the camera ended up.
    void LateUpdate() override;
};

}  // namespace rotavo
