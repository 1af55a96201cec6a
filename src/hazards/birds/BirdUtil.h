#pragma once

#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class GameObject;
class TemplateRef;
class Transform;
}  // namespace platform

// What the birds share: turning round and puffs of feathers.
class BirdUtil {
public:
    // The bird turns round: its sprite is mirrored by the x scale.
    static void Flip(platform::Transform& bird, bool& facingRight);
    // The feather puff at the bird, upright; null without a template.
    static platform::GameObject* SpawnFeathers(const platform::TemplateRef& feathers,
                                               platform::Vector3 at);
};

}  // namespace rotavo
