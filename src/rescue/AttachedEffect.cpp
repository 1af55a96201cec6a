/*
 * Instantiates an effect template under its owner and looks up the emitter; when the template has
 * none, the new object stays attached although null is returned.
 */
#include "rescue/AttachedEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo {

using namespace platform;

ParticleEmitter* AttachEffect(const TemplateRef& effect, Transform& owner) {
    const Template* source = effect.Get();
    GameObject* instance =
        source ? Templates::Instantiate(*source, owner.Position(), 0.f, &owner) : nullptr;
    return instance ? instance->GetComponentInChildren<ParticleEmitter>() : nullptr;
}

}  // namespace rotavo
