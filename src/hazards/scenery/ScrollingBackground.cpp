/*
 * Shifts a layer sideways each frame by a fraction of the main camera's x, measured from the place
 * the layer had at its start.
 */
#include "hazards/scenery/ScrollingBackground.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace rotavo {

using namespace platform;

void ScrollingBackground::Reflect(Fields& fields) {
    fields.Field("scrollingAmount", scrollingAmount, Range::POSITIVE);
}

void ScrollingBackground::Start() {
    startPosition_ = transform().Position();
}

void ScrollingBackground::Update() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    float cameraX = camera->transform().Position().x;
    // With an amount of 20, a camera at x = 100 puts the layer 5 to the right of its start.
    transform().SetPosition(
        {startPosition_.x + cameraX / scrollingAmount, startPosition_.y, startPosition_.z});
}

}  // namespace rotavo
