/*
 * Registers the hazard components with ComponentRegistry, each under a string equal to its class
 * name. The explosives come first, then cannons and projectiles, vehicles and scenery, and the
 * environment components are left to a function of their own. A class added to the list needs its
 * header above, as the template call names the type.
 */
#include "hazards/HazardsComponents.h"

#include "hazards/DestroyableCannon.h"
#include "hazards/ExplodeOnHit.h"
#include "hazards/ExplodeOnObjectHit.h"
#include "hazards/Explosion.h"
#include "hazards/ExplosionEffectApplier.h"
#include "hazards/ExplosiveBarrel.h"
#include "hazards/GasBottle.h"
#include "hazards/Grenade.h"
#include "hazards/HazardRange.h"
#include "hazards/Launcher.h"
#include "hazards/Missile.h"
#include "hazards/MissileCannon.h"
#include "hazards/SawbladeEffectApplier.h"
#include "hazards/environment/EnvironmentComponents.h"
#include "hazards/scenery/ConstantRotation.h"
#include "hazards/scenery/ConstraintTransform.h"
#include "hazards/scenery/CutTheRopeBlocker.h"
#include "hazards/scenery/Debris.h"
#include "hazards/scenery/ObjectWindZone.h"
#include "hazards/scenery/RandomRotation.h"
#include "hazards/scenery/RaycastWindParticles.h"
#include "hazards/scenery/ScrollTexture.h"
#include "hazards/scenery/ScrollingBackground.h"
#include "hazards/scenery/ShakeSprite.h"
#include "hazards/scenery/SimpleRope.h"
#include "hazards/scenery/SoundOnHit.h"
#include "hazards/scenery/TrapBallTriggerable.h"
#include "hazards/scenery/Trigger.h"
#include "hazards/scenery/TurnTowardsPlayer.h"
#include "hazards/scenery/WeatherSystem.h"
#include "hazards/scenery/WindDebris.h"
#include "hazards/vehicles/Breaks.h"
#include "hazards/vehicles/Drone.h"
#include "hazards/vehicles/Jeep.h"
#include "hazards/vehicles/Tank.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

// No call uses the result of another, and no name appears twice.
void RegisterHazardsComponents() {
    ComponentRegistry::Register<Explosion>("Explosion");
    // The two detonators that go off on contact. Their shared base, Detonator, has no entry in
    // this list.
    ComponentRegistry::Register<ExplodeOnHit>("ExplodeOnHit");
    ComponentRegistry::Register<ExplodeOnObjectHit>("ExplodeOnObjectHit");
    ComponentRegistry::Register<ExplosionEffectApplier>("ExplosionEffectApplier");
    // These two work together with ExplodeOnHit on the same object: it calls the barrel as it goes
    // off, and the bottle looks it up in Start to light its fuse.
    ComponentRegistry::Register<ExplosiveBarrel>("ExplosiveBarrel");
    ComponentRegistry::Register<GasBottle>("GasBottle");
    ComponentRegistry::Register<SawbladeEffectApplier>("SawbladeEffectApplier");
    // The cannon knows its missile just as a template to instantiate, so the two classes are
    // joined by configuration, not by code.
    ComponentRegistry::Register<MissileCannon>("MissileCannon");
    ComponentRegistry::Register<Missile>("Missile");
    ComponentRegistry::Register<DestroyableCannon>("DestroyableCannon");
    // Likewise the launcher needs no more of its projectile than a template, with a Rigidbody2D if
    // it is to be pushed; Grenade adds the turning in flight.
    ComponentRegistry::Register<Launcher>("Launcher");
    ComponentRegistry::Register<Grenade>("Grenade");
    ComponentRegistry::Register<HazardRange>("HazardRange");
    ComponentRegistry::Register<Drone>("Drone");
    ComponentRegistry::Register<Jeep>("Jeep");
    ComponentRegistry::Register<Tank>("Tank");
    ComponentRegistry::Register<Breaks>("Breaks");
    // The scenery is in alphabetical order without regard to case, which is why
    // ScrollingBackground stands before ScrollTexture.
    ComponentRegistry::Register<ConstantRotation>("ConstantRotation");
    ComponentRegistry::Register<ConstraintTransform>("ConstraintTransform");
    ComponentRegistry::Register<CutTheRopeBlocker>("CutTheRopeBlocker");
    ComponentRegistry::Register<Debris>("Debris");
    ComponentRegistry::Register<ObjectWindZone>("ObjectWindZone");
    ComponentRegistry::Register<RandomRotation>("RandomRotation");
    ComponentRegistry::Register<RaycastWindParticles>("RaycastWindParticles");
    ComponentRegistry::Register<ScrollingBackground>("ScrollingBackground");
    ComponentRegistry::Register<ScrollTexture>("ScrollTexture");
    ComponentRegistry::Register<ShakeSprite>("ShakeSprite");
    ComponentRegistry::Register<SimpleRope>("SimpleRope");
    ComponentRegistry::Register<SoundOnHit>("SoundOnHit");
    ComponentRegistry::Register<TrapBallTriggerable>("TrapBallTriggerable");
    ComponentRegistry::Register<Trigger>("Trigger");
    ComponentRegistry::Register<TurnTowardsPlayer>("TurnTowardsPlayer");
    ComponentRegistry::Register<WeatherSystem>("WeatherSystem");
    ComponentRegistry::Register<WindDebris>("WindDebris");
    // The environment has its own list, so one call to this function registers both.
    RegisterEnvironmentComponents();
}

}  // namespace rotavo
