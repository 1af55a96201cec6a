/*
 * Spawns up to two templates at the vehicle's position, skipping an empty one.
 */
#include "hazards/vehicles/VehicleWreck.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace rotavo {

using namespace platform;

void BlowUp(const TemplateRef& explosion, const TemplateRef& smoke, Transform& vehicle) {
    if (const Template* bang = explosion.Get())
        Templates::Instantiate(*bang, vehicle.Position(), 0.f);
    // The vehicle is passed as parent here, while the bang gets none.
    if (const Template* plume = smoke.Get())
        Templates::Instantiate(*plume, vehicle.Position(), 0.f, &vehicle);
}

}  // namespace rotavo
