/*
 * Pays out coins the first time the helicopter leaves the route's trigger zone. Awake settles
 * which emitter is the marker; the exit handler then asks PlayerLogic for the number of coins,
 * hides the marker, sets passed and sprays the coins at the route's position.
 */
#include "level/HardRoute.h"

#include "helicopter/PlayerLogic.h"
#include "level/Coin.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo {

using namespace platform;

void HardRoute::Reflect(Fields& fields) {
    fields.Field("indicatingParticle", indicatingParticle);
    fields.Field("passedEffect", passedEffect);
    fields.Field("coinSpray", coinSpray);
    fields.Property("passed", [this] { return passed; });
}

void HardRoute::Awake() {
    if (!indicatingParticle)
        indicatingParticle = gameObject().GetComponentInChildren<ParticleEmitter>();
}

void HardRoute::OnTriggerExit2D(Collider2D& other) {
    GameObject& leaving = other.gameObject();
    // Once passed is set, later exits end here, so further colliders of the same helicopter cannot
    // earn the reward again.
    if (passed || leaving.Layer() != Layers::NameToLayer(PLAYER_LAYER)) return;
    PlayerLogic* helicopter = leaving.GetComponentInParent<PlayerLogic>();
    if (!helicopter) return;
    const int coins = helicopter->OnTraverseHardRoute();
    if (ParticleEmitter* marker = indicatingParticle.Get()) marker->gameObject().SetActive(false);
    passed = true;
    const Vector3 at = transform().Position();
    if (const Template* effect = passedEffect.Get())
        Templates::Instantiate(*effect, at, transform().Rotation());
    Coin::Spray(coinSpray, at, coins);
}

}  // namespace rotavo
