/*
 * Moves its object along with the player's helicopter in x and z on each update, while y stays at
 * cameraPositionY. Awake looks the helicopter up by tag, and Update searches again as long as the
 * reference is empty.
 */
#include "level/FollowPlayerX.h"

#include "helicopter/PlayerLogic.h"
#include "platform/engine/SceneManager.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void FollowPlayerX::Reflect(Fields& fields) {
    fields.Field("cameraPositionY", cameraPositionY, Range::WORLD);
    fields.Field("offset", offset, Range::WORLD);
}

void FollowPlayerX::Awake() {
    FindPlayer();
}

void FollowPlayerX::Update() {
    if (!player) FindPlayer();
    PlayerLogic* followed = player.Get();
    // After a crash the object stays where it last was.
    if (!followed || followed->IsDead()) return;
    Vector3 at = followed->transform().Position();
    transform().SetPosition({at.x + offset.x, cameraPositionY, at.z + offset.z});
}

void FollowPlayerX::FindPlayer() {
    GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    player = helicopter ? helicopter->GetComponent<PlayerLogic>() : nullptr;
}

}  // namespace rotavo
