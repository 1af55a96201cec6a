/*
 * Puts a smoke template under its owner and hands the new object back.
 */
#include "hazards/HazardSmoke.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace rotavo {

using namespace platform;

GameObject* AttachSmoke(const TemplateRef& smoke, Transform& owner, float scale) {
    const Template* source = smoke.Get();
    if (!source) return nullptr;
    GameObject* instance =
        Templates::Instantiate(*source, owner.Position(), owner.Rotation(), &owner);
    // The scale replaces the instance's own local scale, and the owner's scale still applies on
    // top.
    if (instance) instance->transform().SetLocalScale({scale, scale, scale});
    return instance;
}

}  // namespace rotavo
