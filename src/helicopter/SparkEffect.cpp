/*
 * Both calls come down to one template instantiation per point, so a reference that resolves to no
 * template, or a collision without contacts, leaves the scene unchanged.
 */
#include "helicopter/SparkEffect.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collision2D.h"

namespace rotavo {

using namespace platform;

void SparkEffect::At(const TemplateRef& effect, Vector2 point) {
    if (const Template* source = effect.Get()) Templates::Instantiate(*source, Vector3(point), 0.f);
}

void SparkEffect::AtContacts(const TemplateRef& effect, const Collision2D& collision) {
    for (const ContactPoint2D& contact : collision.contacts) At(effect, contact.point);
}

}  // namespace rotavo
