/*
 * Each frame, measures the distance to a living helicopter and passes a matching shake to the main
 * camera's FollowPlayer. The helicopter is remembered between frames and searched for again only
 * when it is gone or dead.
 */
#include "level/PositionalScreenShake.h"

#include <algorithm>

#include "helicopter/PlayerLogic.h"
#include "level/FollowPlayer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace rotavo {

using namespace platform;

namespace {

// The shake is tuned per frame at 60 frames a second.
constexpr float FRAME_RATE = 60.f;

bool Alive(const PlayerLogic* logic) {
    return logic && !logic->IsDead();
}

}  // namespace

void PositionalScreenShake::Reflect(Fields& fields) {
    fields.Field("range", range, Range::DISTANCE);
    fields.Field("intensity", intensity, Range::NON_NEGATIVE);
}

void PositionalScreenShake::Update() {
    if (!Alive(player.Get())) {
        // A continue brings a new helicopter; a wreck shakes nothing.
        player = nullptr;
        for (PlayerLogic* logic : SceneManager::FindObjectsOfType<PlayerLogic>()) {
            if (Alive(logic)) {
                player = logic;
                break;
            }
        }
        if (!player) return;
    }
    float distance =
        Vector2::Distance(transform().Position().XY(), player->transform().Position().XY());
    float shake = ShakeAt(distance, Time::DeltaTime());
    if (shake <= 0.f) return;
    Camera* camera = Camera::Main();
    if (FollowPlayer* follow = camera ? camera->GetComponent<FollowPlayer>() : nullptr)
        follow->DoScreenShake(shake);
}

// Inversely proportional to distance. With range 5 and intensity 0.02, a 1/60 s frame gives 0.1 at
// distance 1 and 0.2 at 0.5 or closer. Just inside the range it is still about 0.02, then drops
// straight to 0.
float PositionalScreenShake::ShakeAt(float distance, float deltaTime) const {
    if (distance >= range) return 0.f;
    return range / std::max(distance, MIN_DISTANCE) * intensity * (deltaTime * FRAME_RATE);
}

}  // namespace rotavo
