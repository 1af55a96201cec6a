#include "hazards/birds/BirdUtil.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace rotavo {

using namespace platform;

void BirdUtil::Flip(Transform& bird, bool& facingRight) {
    facingRight = !facingRight;
    Vector3 scale = bird.LocalScale();
    scale.x = -scale.x;
    bird.SetLocalScale(scale);
}

GameObject* BirdUtil::SpawnFeathers(const TemplateRef& feathers, Vector3 at) {
    const Template* source = feathers.Get();
    return source ? Templates::Instantiate(*source, at, 0.f) : nullptr;
}

std::uint32_t BirdUtil::LayerMask(const std::vector<std::string>& names, const GameObject& bird,
                                  std::string_view field) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Logger::Warning("Bird \"" + bird.Name() + "\": " + std::string(field) +
                            " names no layer \"" + name + "\"");
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace rotavo
