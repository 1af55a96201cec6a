#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class GameObject;
class TemplateRef;
class Transform;
}  // namespace platform

// What the birds share: turning round, puffs of feathers and layer lists of their template data.
class BirdUtil {
public:
    // The bird turns round: its sprite is mirrored by the x scale.
    static void Flip(platform::Transform& bird, bool& facingRight);
    // The feather puff at the bird, upright; null without a template.
    static platform::GameObject* SpawnFeathers(const platform::TemplateRef& feathers,
                                               platform::Vector3 at);
    // The mask of the named layers; an unknown name is reported with the bird and the field.
    static std::uint32_t LayerMask(const std::vector<std::string>& names,
                                   const platform::GameObject& bird, std::string_view field);
};

}  // namespace rotavo
