#pragma once

namespace rotavo {

namespace platform {
class ParticleEmitter;
class TemplateRef;
class Transform;
}  // namespace platform

// Makes the effect template a child of `owner` at its position, upright, and returns its
// emitter; null when the template or its emitter is missing.
platform::ParticleEmitter* AttachEffect(const platform::TemplateRef& effect,
                                        platform::Transform& owner);

}  // namespace rotavo
