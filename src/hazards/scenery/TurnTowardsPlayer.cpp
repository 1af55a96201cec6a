/*
 * Looks for the player at each physics step until one is found, then settles this object's facing
 * once and for good.
 */
#include "hazards/scenery/TurnTowardsPlayer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void TurnTowardsPlayer::Reflect(Fields& fields) {
    fields.Property("turned", [this] { return turned; });
}

void TurnTowardsPlayer::FixedUpdate() {
    if (!player) player = gameObject().scene().FindWithTag(Constants::TAG_PLAYER);
    GameObject* helicopter = player.Get();
    if (!helicopter || turned) return;
    if (helicopter->transform().Position().x > transform().Position().x) {
        Vector3 scale = transform().LocalScale();
        // Negating x keeps the size and flips whatever mirroring was there.
        transform().SetLocalScale({-scale.x, scale.y, scale.z});
    }
    // Set whether or not it was mirrored, since CutTheRopeBlocker waits for it.
    turned = true;
}

}  // namespace rotavo
