/*
 * Takes x and z from the main camera plus the offset, with y fixed; without a main camera the
 * object stays where it is.
 */
#include "level/FollowCameraX.h"

#include "platform/render/Camera.h"

namespace rotavo {

using namespace platform;

void FollowCameraX::Reflect(Fields& fields) {
    fields.Field("cameraPositionY", cameraPositionY, Range::WORLD);
    fields.Field("offset", offset, Range::WORLD);
}

void FollowCameraX::LateUpdate() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    Vector3 at = camera->transform().Position();
    transform().SetPosition({at.x + offset.x, cameraPositionY, at.z + offset.z});
}

}  // namespace rotavo
