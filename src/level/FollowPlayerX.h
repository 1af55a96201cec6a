#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

class PlayerLogic;

// Keeps its object level with the helicopter along the strip, at a fixed height.
class FollowPlayerX : public platform::Component {
public:
    float cameraPositionY = 0.f;
    platform::Vector3 offset{0.f, 0.f, -10.f};
    platform::Ref<PlayerLogic> player;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

private:
    void FindPlayer();
};

}  // namespace rotavo
